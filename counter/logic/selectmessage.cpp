/*
 * Narrows a message table to the entries eligible at one clock reading, picks one by the second
 * and turns it into finished text, a pose and image indices. SelectMessage settles the index and
 * hands it to ShowEntry, which reads no clock itself, so a replay with the same index, second and
 * names gives the same result. The overloads taking character numbers look up the tables and
 * forward to those taking rows.
 */
#include "counter/logic/selectmessage.h"

#include "content/cp932.h"

Candidates CollectCandidates(const MessageTable &table, const LocalTime &now)
{
    const int month = now.mon + 1;
    Candidates candidates;
    for (std::size_t i = 0; i < table.count && candidates.count < kMaxCandidates; ++i) {
        if (IsEligible(table[i], month, now.mday, now.hour, now.wday)) {
            candidates.index[candidates.count++] = static_cast<int>(i);
        }
    }
    return candidates;
}

namespace {

MessageChoice ShowEntry(const MessageTable &table, const TCharacterRow &rightRow,
                        const TCharacterRow &leftRow, int msgIndex, int second,
                        std::string_view name1, std::string_view name2)
{
    MessageChoice choice;
    choice.msgIndex = msgIndex;
    const TMessageEntry &entry = table[static_cast<std::size_t>(msgIndex)];
    choice.line1 = ExpandNames(entry.line1, name1, name2);
    choice.line2 = ExpandNames(entry.line2, name1, name2);
    choice.oneLine = entry.line2.empty();
    choice.pose = entry.pose[second % 3];
    const PoseFrames frames = FramesForPose(choice.pose, second, rightRow, leftRow);
    choice.rightImage = frames.right;
    choice.leftImage = frames.left;
    return choice;
}

} // namespace

MessageChoice SelectMessage(const MessageTable &table, const TCharacterRow &rightRow,
                            const TCharacterRow &leftRow, const LocalTime &now,
                            std::string_view name1, std::string_view name2)
{
    const Candidates candidates = CollectCandidates(table, now);
    // With 5 candidates at second 37, 37 % 5 = 2 picks the third. The count test also keeps the
    // remainder from dividing by zero; without candidates the index is table.count, so every table
    // needs a readable entry just past its counted ones.
    const int msgIndex = candidates.count > 0 ? candidates.index[now.sec % candidates.count]
                                              : static_cast<int>(table.count);
    return ShowEntry(table, rightRow, leftRow, msgIndex, now.sec, name1, name2);
}

MessageChoice ShowEntry(int right, int left, int msgIndex, int second, std::string_view name1,
                        std::string_view name2)
{
    return ShowEntry(MessageTables[right], CharacterRows[right], CharacterRows[left], msgIndex,
                     second, name1, name2);
}

MessageChoice SelectMessage(int right, int left, const LocalTime &now, std::string_view name1,
                            std::string_view name2)
{
    return SelectMessage(MessageTables[right], CharacterRows[right], CharacterRows[left], now,
                         name1, name2);
}

std::string ExpandNames(std::string_view text, std::string_view name1, std::string_view name2)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Inserted names are not scanned again, so a "%2" inside name1 stays as typed. A "%" at
        // the very end is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result.append(text[i + 1] == '1' ? name1 : name2);
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    // The limit counts code page 932 bytes, but resize needs the string's own byte count: 64
    // double-byte characters make 128, so 63 are kept.
    if (Cp932Length(result) > kMaxExpandedBytes) {
        result.resize(Cp932Prefix(result, kMaxExpandedBytes).size());
    }
    return result;
}
