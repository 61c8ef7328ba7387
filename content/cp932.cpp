#include "content/cp932.h"

#include "core/text.h"

#include <cerrno>
#include <iconv.h>

namespace {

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
        const std::size_t length = Utf8CharacterAt(utf8, pos).length;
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
