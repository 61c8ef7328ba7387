/*
 * Flattens one counter start and the texts decided for it into a journal row.
 */
#include "journal/logic/journalrecord.h"

#include "journal/logic/journalstats.h"

JournalLaunch ShownLaunch(const CounterStart &start, const CounterTexts &texts, bool voice)
{
    JournalLaunch launch;
    launch.utc = start.now;
    launch.utcOffset = UtcOffsetOf(start.now, start.nowTm);
    launch.right = texts.pair.right;
    launch.left = texts.pair.left;
    launch.entry = texts.message.msgIndex;
    if (texts.line3.kind == ThirdLine::Kind::Birthday) {
        // The character comes from repeating the check with the same start and pair; without a
        // result birthday keeps its default, -1.
        if (const std::optional<Birthday> b =
                CheckBirthday(start.nowTm, start.settings.random, texts.pair))
            launch.birthday = b->character;
    }
    launch.voice = voice;
    return launch;
}
