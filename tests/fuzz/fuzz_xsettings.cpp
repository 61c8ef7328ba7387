// Fuzz target: the XSETTINGS property reader. Any data, the name its first bytes give: the walk
// never reads outside the data (the sanitizers see to it), and a value it finds is bytes of the
// data itself.

#include "platform/linux/xsettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // The first byte: the length of the name that follows it; the rest is the property.
    const std::size_t nameLength =
        bytes.empty() ? 0 : std::min<std::size_t>(bytes[0] & 0x1f, size - 1);
    const std::string_view name = bytes.substr(bytes.empty() ? 0 : 1, nameLength);
    const std::string_view property = bytes.substr(std::min(size, 1 + nameLength));
    if (const auto value = XSettingsString(property, name)) {
        if (value->size() > property.size() || property.find(*value) == std::string_view::npos)
            std::abort();
    }
    return 0;
}
