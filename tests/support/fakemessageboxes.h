#pragma once
// Message boxes answered from a queue. Every box is recorded; a box with no answer queued gets
// the answer of closing it (Cancel, or No for a Yes/No box), as the real service reports.
// onShow, when set, runs while the box is up (what the user does before answering).

#include "platform/messageboxes.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class FakeMessageBoxes : public MessageBoxes {
  public:
    struct Box {
        std::string title;
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
    };

    std::deque<MsgResult> answers; // consumed front first
    std::vector<Box> shown;
    std::vector<std::string> errors; // texts of the standard error box
    std::function<void(const Box &)> onShow;
    struct TimedError {
        std::string text;
        int seconds;
        KeepClearOf window;
    };
    std::vector<TimedError> timedErrors; // boxes that close by themselves, shown without waiting

    MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                   MsgIcon icon) override
    {
        shown.push_back({title, text, buttons, icon});
        if (onShow)
            onShow(shown.back());
        if (answers.empty())
            return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
        const MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(const std::string &text) override { errors.push_back(text); }
    void showTimedError(const std::string &text, int seconds, const KeepClearOf &window) override
    {
        timedErrors.push_back({text, seconds, window});
    }
};
