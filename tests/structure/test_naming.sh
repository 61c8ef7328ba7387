#!/bin/bash
# Every free function of the tree is named in PascalCase (the rule is .clang-tidy at the root),
# checked by clang-tidy over the build's compile commands. Prints each name that breaks it;
# exits 1 if there is any, 2 when the check cannot run.
# Usage: test_naming.sh <source root> <build folder>
set -u
root=$1
build=$2
command -v run-clang-tidy > /dev/null || { echo "run-clang-tidy is not installed"; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build"; exit 2; }
dirs='app|bench|content|controls|core|counter|journal|platform|profile|settings|sprites|tests|tools|voice'
out=$(run-clang-tidy -p "$build" -quiet -j "$(nproc)" "^$root/($dirs)/" 2> /dev/null)
status=$?
found=$(printf '%s\n' "$out" | sed 's/\x1b\[[0-9;]*m//g' | grep 'warning:' | sort -u)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "$(printf '%s\n' "$found" | wc -l) names break the naming rule"
    exit 1
fi
[ "$status" = 0 ] || { echo "clang-tidy failed ($status)"; printf '%s\n' "$out" | tail -20; exit 2; }
echo "every free function follows the naming rule"
