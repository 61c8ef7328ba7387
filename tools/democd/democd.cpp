// Lists the voice files of the game disc for the demonstration disc: one line per file that the
// character tables name, in the tables' order, each file once:
//   <entry>\t<speak|tone>\t<text>
// entry is the voice entry as the tables write it ("\NOON\YUK00101.wav"); text is the greeting
// line the file belongs to (the first line for voice1, the second for voice2, empty for an exit
// voice) with the player's names put in as kana. "speak" marks a text that the speech
// synthesizer's Japanese voice reads as written (kana, Latin letters, digits and punctuation);
// any other file becomes a short tone of the character's own pitch (tone lines carry the
// character index 0..9 in place of a text).

#include "content/tables.h"
#include "core/voicefiles.h"
#include "counter/logic/selectmessage.h"

#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

namespace {

// The names put into "%1" and "%2" for the demonstration: kana, so the lines can be spoken.
constexpr std::string_view kSurname = "やまだ";
constexpr std::string_view kGivenName = "たろう";

// Whether every character of utf8 is one the Japanese voice speaks as written.
bool Speakable(std::string_view utf8)
{
    std::size_t i = 0;
    bool any = false;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp;
        std::size_t length;
        if (c < 0x80) {
            cp = c;
            length = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            length = 3;
        } else {
            return false;
        }
        if (i + length > utf8.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        const bool kana = (cp >= 0x3041 && cp <= 0x309F) || (cp >= 0x30A0 && cp <= 0x30FF);
        const bool punctuation = (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF5E) ||
                                 cp == 0x2026 || cp == 0x301C || cp == 0x2606 || cp == 0x2605 ||
                                 cp == 0x266A;
        if (!(cp < 0x80 || kana || punctuation))
            return false;
        any = any || kana;
    }
    return any;
}

void Print(std::string_view entry, std::string_view text, int character)
{
    const std::string expanded = ExpandNames(text, kSurname, kGivenName);
    if (Speakable(expanded))
        std::cout << entry << "\tspeak\t" << expanded << "\n";
    else
        std::cout << entry << "\ttone\t" << character << "\n";
}

} // namespace

int main()
{
    std::set<std::string_view> listed;
    for (int i = 0; i < kCharacterCount; ++i) {
        const MessageTable &table = MessageTables[i];
        for (std::size_t k = 0; k <= table.count; ++k) {
            for (const auto &[voice, line] : {std::pair{table[k].voice1, table[k].line1},
                                              std::pair{table[k].voice2, table[k].line2}}) {
                if (!voice.empty() && listed.insert(voice).second)
                    Print(voice, line, i);
            }
        }
        for (std::string_view voice : CharacterRows[i].exitVoices) {
            if (!voice.empty() && listed.insert(voice).second)
                Print(voice, "", i);
        }
    }
    // Every file the voice file sets name is listed.
    for (int i = 0; i < kCharacterCount; ++i)
        for (std::string_view voice : VoiceFileSet(i))
            if (!listed.count(voice))
                return 1;
    return 0;
}
