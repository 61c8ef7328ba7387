/*
 * Builds XSETTINGS property data byte by byte and checks what XSettingsString finds in it. A blob
 * starts with its byte order, a serial and a setting count, then holds the settings one behind
 * another, so a reader has to step over each setting by its type and lengths to reach a later one.
 * The calls that append settings return the blob, so that a test can chain them in the order the
 * bytes should have. One test looks names up in well-formed data of both byte orders; the other
 * damages the data and expects nothing back.
 */
#include "platform/linux/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// XSETTINGS property data, written in either byte order.
class Blob {
  public:
    // The header takes 12 bytes: the order flag, three zero bytes, the serial and the count. The
    // count is written as given and not compared with the settings appended later, so a test can
    // claim 1000 settings and add one.
    explicit Blob(bool msbFirst, std::uint32_t count) : m_msb(msbFirst)
    {
        m_bytes += char(msbFirst ? 1 : 0);
        m_bytes += std::string(3, '\0');
        card(4, 7); // serial
        card(4, count);
    }
    Blob &integer(const std::string &name, std::uint32_t value)
    {
        header(0, name);
        card(4, value);
        return *this;
    }
    Blob &string(const std::string &name, const std::string &value)
    {
        header(1, name);
        // The length written is that of the value without its padding: "suzu" gives 4, "Adwaita"
        // gives 7 followed by one zero byte.
        card(4, value.size());
        padded(value);
        return *this;
    }
    Blob &colour(const std::string &name)
    {
        // A colour has no length field: its four 2-byte channels always take 8 bytes, which needs
        // no padding.
        header(2, name);
        for (int i = 0; i < 4; ++i)
            card(2, 0xffff);
        return *this;
    }
    // Adds the bytes as they are, without length or padding, so that a test can declare a length
    // its data does not have.
    Blob &raw(const std::string &bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    Blob &card(int size, std::uint32_t v)
    {
        for (int i = 0; i < size; ++i) {
            // The first byte written takes the highest bits when the most significant byte comes
            // first, else the lowest. For card(2, 18) the shifts are 8 then 0 in the first order,
            // giving 00 12 in hex, and 0 then 8 in the other, giving 12 00.
            const int shift = 8 * (m_msb ? size - 1 - i : i);
            m_bytes += char((v >> shift) & 0xff);
        }
        return *this;
    }
    const std::string &bytes() const { return m_bytes; }

  private:
    void header(std::uint8_t type, const std::string &name)
    {
        m_bytes += char(type);
        m_bytes += '\0';
        // The name's length comes before the name and leaves out the padding; a reader must round
        // it up to 4 to find the serial behind the name.
        card(2, name.size());
        padded(name);
        card(4, 1); // last change serial
    }
    void padded(const std::string &s)
    {
        m_bytes += s;
        // The outer remainder turns a padding of 4 into none: 18 bytes get (4 - 2) % 4 = 2 zeros,
        // 4 bytes get (4 - 0) % 4 = 0.
        m_bytes += std::string((4 - s.size() % 4) % 4, '\0');
    }

    bool m_msb;
    std::string m_bytes;
};

constexpr char kName[] = "Net/SoundThemeName";

// The sound theme is placed last, behind an integer, a colour and another string, so one wrong
// step over any of them loses it.
Blob DaemonLike(bool msb)
{
    // The chain ends in a reference to the temporary Blob; the move builds the returned object
    // from it before the temporary dies at the end of the statement.
    return std::move(Blob(msb, 4)
                         .integer("Net/CursorBlink", 1)
                         .colour("Gtk/Colour")
                         .string("Net/ThemeName", "Adwaita")
                         .string(kName, "suzu"));
}

} // namespace

TEST(XSettings, TheStringIsFoundBehindSettingsOfEveryTypeInBothByteOrders)
{
    for (const bool msb : {false, true}) {
        SCOPED_TRACE(msb);
        EXPECT_EQ(XSettingsString(DaemonLike(msb).bytes(), kName), "suzu");
        EXPECT_EQ(XSettingsString(DaemonLike(msb).bytes(), "Net/ThemeName"), "Adwaita");
        // An integer or colour setting of that name is no string; a name that is only a prefix
        // of one is another name.
        EXPECT_EQ(XSettingsString(DaemonLike(msb).bytes(), "Net/CursorBlink"), std::nullopt);
        EXPECT_EQ(XSettingsString(DaemonLike(msb).bytes(), "Gtk/Colour"), std::nullopt);
        EXPECT_EQ(XSettingsString(DaemonLike(msb).bytes(), "Net/Sound"), std::nullopt);
    }
    // Lengths already a multiple of 4 have no padding; an empty value is a value.
    EXPECT_EQ(XSettingsString(Blob(false, 1).string(kName, "abcd").bytes(), kName), "abcd");
    EXPECT_EQ(XSettingsString(Blob(true, 1).string(kName, "").bytes(), kName), "");
}

TEST(XSettings, MalformedDataYieldsNothingAndIsNeverReadPastItsEnd)
{
    const std::string whole = DaemonLike(false).bytes();
    // Every cut of the data short of the value's last byte: nothing (the walk cannot reach it).
    const std::size_t valueEnd = whole.size() - 4; // "suzu" is the last four bytes
    for (std::size_t n = 0; n < valueEnd; ++n) {
        const std::string cut = whole.substr(0, n);
        EXPECT_EQ(XSettingsString(cut, kName), std::nullopt) << n << " bytes";
    }
    // The hand-built settings repeat the layout of header(): type and zero byte, name length,
    // name, padding, serial. The 18 is the length of kName, which two zero bytes fill up to 20. A
    // value length of 0xffffffff is the largest the field holds, so a reader adding to it in 32
    // bits would wrap to a small number and miss the overrun.
    const struct {
        const char *what;
        std::string data;
    } cases[] = {
        {"unknown byte order", std::string(1, '\2') + whole.substr(1)},
        {"more settings than the data holds", Blob(false, 1000).string("A", "b").bytes()},
        {"a name longer than the data",
         Blob(false, 1).raw(std::string("\1\0", 2)).card(2, 0xffff).bytes()},
        {"a value longer than the data", Blob(false, 1)
                                             .raw(std::string("\1\0", 2))
                                             .card(2, 18)
                                             .raw(kName)
                                             .raw(std::string(2, '\0'))
                                             .card(4, 1)
                                             .card(4, 0xffffffff)
                                             .raw("suzu")
                                             .bytes()},
        {"the value's padding cut off", Blob(false, 1)
                                            .raw(std::string("\1\0", 2))
                                            .card(2, 18)
                                            .raw(kName)
                                            .raw(std::string(2, '\0'))
                                            .card(4, 1)
                                            .card(4, 3)
                                            .raw("suz")
                                            .bytes()},
        {"an unknown type before it", Blob(false, 2)
                                          .raw(std::string("\3\0", 2))
                                          .card(2, 1)
                                          .raw("x\0\0\0")
                                          .card(4, 1)
                                          .string(kName, "suzu")
                                          .bytes()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XSettingsString(c.data, kName), std::nullopt) << c.what;
}
