/*
 * Fetches the settings property from the X server and walks its bytes to find one string.
 * ReadXSettingsString() does the X part: connection, atoms, selection owner, property. It hands
 * the raw bytes to XSettingsString(), which steps through the settings with a Reader and gives up
 * at the first read that does not fit.
 */
#include "platform/linux/xsettings.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A cursor over the property data; every read checks the bytes left.
class Reader {
  public:
    Reader(std::string_view data, bool msbFirst) : m_data(data), m_msbFirst(msbFirst) {}

    bool skip(std::size_t n)
    {
        // Compared with the bytes left rather than by adding to m_pos, so a huge n cannot wrap
        // around. m_pos never passes the end, so the subtraction cannot either.
        if (n > m_data.size() - m_pos)
            return false;
        m_pos += n;
        return true;
    }
    std::optional<std::uint32_t> card(std::size_t bytes)
    {
        if (bytes > m_data.size() - m_pos)
            return std::nullopt;
        std::uint32_t v = 0;
        // Takes the most significant byte first in both orders. The bytes 01 02 give 0x0102 with
        // m_msbFirst, and otherwise index 1 is read before index 0, giving 0x0201.
        for (std::size_t i = 0; i < bytes; ++i) {
            const auto b =
                static_cast<unsigned char>(m_data[m_pos + (m_msbFirst ? i : bytes - 1 - i)]);
            v = (v << 8) | b;
        }
        m_pos += bytes;
        return v;
    }
    // n bytes, then the padding to a multiple of 4.
    std::optional<std::string_view> padded(std::uint32_t n)
    {
        const std::size_t left = m_data.size() - m_pos;
        if (n > left)
            return std::nullopt;
        const std::string_view text = m_data.substr(m_pos, n);
        // n = 5 gives 3 bytes of padding, n = 8 gives none.
        const std::size_t pad = (4 - n % 4) % 4;
        // The padding must be present as well, even after the last string; on failure the position
        // stays where it was.
        if (pad > left - n)
            return std::nullopt;
        m_pos += n + pad;
        return text;
    }

  private:
    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_msbFirst;
};

constexpr std::uint32_t kInteger = 0;
constexpr std::uint32_t kString = 1;
constexpr std::uint32_t kColour = 2;

xcb_atom_t InternAtom(xcb_connection_t *c, const std::string &name)
{
    // The 1 asks only for an atom that already exists. An unknown name and a failed reply both
    // come back as XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Settings daemons publish a few kilobytes; a property far larger is not read.
constexpr std::uint32_t kMaxPropertyWords = 64 * 1024;

} // namespace

std::optional<std::string> XSettingsString(std::string_view data, std::string_view name)
{
    if (data.empty() || (data[0] != 0 && data[0] != 1))
        return std::nullopt;
    Reader r(data, data[0] == 1);
    // Passes the byte order with its three unused bytes, then the serial. The test on card() is
    // whether it could be read, so a serial of 0 is fine.
    if (!r.skip(4) || !r.card(4))
        return std::nullopt;
    const std::optional<std::uint32_t> count = r.card(4);
    if (!count)
        return std::nullopt;
    // The count comes from the data and may be too large; the first read past the end then ends
    // the walk.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::uint32_t> type = r.card(1);
        if (!type || !r.skip(1))
            return std::nullopt;
        const std::optional<std::uint32_t> nameLength = r.card(2);
        if (!nameLength)
            return std::nullopt;
        const std::optional<std::string_view> settingName = r.padded(*nameLength);
        // The serial of the last change precedes the value for every type, so it is read before
        // the switch.
        if (!settingName || !r.card(4))
            return std::nullopt;
        switch (*type) {
        case kInteger:
            if (!r.skip(4))
                return std::nullopt;
            break;
        case kString: {
            const std::optional<std::uint32_t> length = r.card(4);
            if (!length)
                return std::nullopt;
            const std::optional<std::string_view> value = r.padded(*length);
            if (!value)
                return std::nullopt;
            // Names are compared only for strings: an integer or colour of the same name is
            // stepped over. The first match wins.
            if (*settingName == name)
                return std::string(*value);
            break;
        }
        case kColour:
            if (!r.skip(8))
                return std::nullopt;
            break;
        default:
            return std::nullopt; // an unknown type has a size we cannot step over
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadXSettingsString(std::string_view name)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::nullopt;
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display, &screen), &xcb_disconnect);
    xcb_connection_t *c = connection.get();
    // xcb_connect returns an object even when it fails, so the error is asked for here, and the
    // failed connection is still released by its deleter.
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const xcb_atom_t selection = InternAtom(c, "_XSETTINGS_S" + std::to_string(screen));
    const xcb_atom_t property = InternAtom(c, "_XSETTINGS_SETTINGS");
    // If either atom does not exist, no settings can have been published under these names.
    if (selection == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    // The property's type is the same atom as its name.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, owner->owner, property, property, 0, kMaxPropertyWords),
            nullptr),
        &std::free);
    // The length limit counts 4-byte words, so 262144 bytes are read at most. Bytes left over mean
    // a larger property, which is refused rather than parsed in part.
    if (!reply || reply->format != 8 || reply->bytes_after != 0)
        return std::nullopt;
    const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    if (!bytes || length <= 0)
        return std::nullopt;
    // The view borrows the reply's memory; the result is a copy and outlives it.
    return XSettingsString(std::string_view(bytes, static_cast<std::size_t>(length)), name);
}
