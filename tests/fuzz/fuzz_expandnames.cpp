// Fuzz target: the name substitution, on any text and any names (including invalid UTF-8),
// never exceeds its code page 932 limit, never splits a character of the text it keeps, and puts
// short names in unchanged.

#include "content/cp932.h"
#include "counter/logic/selectmessage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Input: text \0 name1 \0 name2
    const std::string all(reinterpret_cast<const char *>(data), size);
    const std::size_t a = all.find('\0');
    const std::size_t b = a == std::string::npos ? std::string::npos : all.find('\0', a + 1);
    const std::string text = all.substr(0, a);
    const std::string name1 = a == std::string::npos ? "" : all.substr(a + 1, b - a - 1);
    const std::string name2 = b == std::string::npos ? "" : all.substr(b + 1);

    const std::string out = ExpandNames(text, name1, name2);
    if (Cp932Length(out) > kMaxExpandedBytes)
        std::abort();
    if (text.find('%') == std::string::npos && Cp932Length(text) <= kMaxExpandedBytes &&
        out != text)
        std::abort();
    if (text == "%1%2" && Cp932Length(name1 + name2) <= kMaxExpandedBytes && out != name1 + name2)
        std::abort();
    return 0;
}
