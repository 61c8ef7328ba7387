// Fuzz target: the Exec quoting of desktop entries. Any line either parses or is refused; what
// parses quotes back to a line that parses to the same arguments; and arguments (the input split
// at zero bytes) that can be stored come back unchanged through the escaped file value.

#include "platform/linux/desktopentry.h"
#include "support/desktopentryparse.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    if (const auto argv = UnquoteExecLine(bytes)) {
        if (UnquoteExecLine(QuoteExecLine(*argv)) != argv)
            std::abort();
    }

    std::vector<std::string> argv(1);
    for (char c : bytes) {
        if (c == '\0')
            argv.emplace_back();
        else
            argv.back() += c;
    }
    if (const auto stored = EscapeDesktopString(QuoteExecLine(argv))) {
        const auto line = UnescapeDesktopString(*stored);
        if (!line || UnquoteExecLine(*line) != argv)
            std::abort();
    }
    return 0;
}
