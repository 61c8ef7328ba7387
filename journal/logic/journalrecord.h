#pragma once
// The launch journal's row for one counter start, from what the greeting window decided.

#include "counter/logic/counterlogic.h"
#include "platform/launchjournal.h"

// The row of a start: its one clock reading with the local UTC offset, the pair shown (after the
// birthday check), the greeting entry chosen, the birthday notice if one was shown, and voice:
// whether a voice of the greeting played to its end.
JournalLaunch ShownLaunch(const CounterStart &start, const CounterTexts &texts, bool voice);
