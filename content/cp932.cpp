#include "content/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Length of the UTF-8 sequence that starts at text[pos], checked for its continuation bytes; 0
// when the byte there does not start a valid sequence.
std::size_t SequenceLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// A UTF-8 to code page 932 converter, open for the lifetime of one measuring call.
class Converter {
  public:
    Converter() : m_cd(iconv_open("CP932", "UTF-8")) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts one whole UTF-8 character into out (which holds at least 4 bytes); returns the
    // number of bytes written, or 0 when the code page lacks the character.
    std::size_t convert(std::string_view character, char *out)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            return 0;
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(character.data());
        std::size_t inLeft = character.size();
        char *outPos = out;
        std::size_t outLeft = 4;
        if (iconv(m_cd, &in, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return 0;
        }
        return 4 - outLeft;
    }

  private:
    iconv_t m_cd;
};

// Walks utf8 character by character and calls step(character, encoded) for each: encoded holds
// the character's code page 932 bytes, and is empty for a character the code page lacks or for a
// stray byte (then character is that one byte). step returns false to stop the walk.
template <typename Step> void WalkCharacters(std::string_view utf8, Step step)
{
    Converter converter;
    char buffer[4];
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = SequenceLength(utf8, pos);
        const std::string_view character = utf8.substr(pos, length == 0 ? 1 : length);
        const std::size_t encoded = length == 0 ? 0 : converter.convert(character, buffer);
        if (!step(character, std::string_view(buffer, encoded))) {
            return;
        }
        pos += character.size();
    }
}

} // namespace

std::optional<std::string> EncodeCp932(std::string_view utf8)
{
    std::string bytes;
    bool valid = true;
    WalkCharacters(utf8, [&](std::string_view, std::string_view encoded) {
        if (encoded.empty()) {
            valid = false;
            return false;
        }
        bytes.append(encoded);
        return true;
    });
    if (!valid) {
        return std::nullopt;
    }
    return bytes;
}

std::size_t Cp932Length(std::string_view utf8)
{
    std::size_t total = 0;
    WalkCharacters(utf8, [&](std::string_view, std::string_view encoded) {
        total += encoded.empty() ? 1 : encoded.size();
        return true;
    });
    return total;
}

std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t total = 0;
    std::size_t end = 0;
    WalkCharacters(utf8, [&](std::string_view character, std::string_view encoded) {
        const std::size_t bytes = encoded.empty() ? 1 : encoded.size();
        if (total + bytes > maxBytes) {
            return false;
        }
        total += bytes;
        end += character.size();
        return true;
    });
    return utf8.substr(0, end);
}
