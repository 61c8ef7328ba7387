// Fuzz target: the hive parser never fails, and what it prints reads back unchanged, in the same
// encoding and with the same header.

#include "platform/linux/hive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const HiveParseResult first = ParseHive(text);
    const std::string printed = PrintHive(first.hive);
    const HiveParseResult second = ParseHive(printed);
    if (second.badLines != 0 || PrintHive(second.hive) != printed ||
        second.hive.encoding != first.hive.encoding || second.hive.header != first.hive.header)
        std::abort();
    return 0;
}
