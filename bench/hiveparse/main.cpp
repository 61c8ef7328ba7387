// Benchmark helper: parses a hive file as the registry service does at a load and reads every
// value of every key (the whole cost, as a write pays it), several times.
// Prints the file's size in bytes, its number of value lines and the median time of one parse in
// milliseconds, on one line.
// Usage: dodivaza_bench_hiveparse <hive> [runs, default 5]

#include "platform/linux/hive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const int runs = argc > 2 ? std::max(1, std::stoi(argv[2])) : 5;
    std::vector<double> ms;
    std::size_t values = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const HiveParseResult parsed = ParseHive(bytes);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        values = 0;
        parsed.hive.forEachSection([&](const HiveKey &key) { values += key.lines().size(); });
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%zu %zu %.1f\n", bytes.size(), values, ms[ms.size() / 2]);
    return 0;
}
