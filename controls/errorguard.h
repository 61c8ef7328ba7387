#pragma once
// The guard around a window's handlers: an error that a handler raises ends that handler, never
// the program, and the user is told.
//
// RunGuarded(messages, handler, settle) runs handler and:
// - catches every std::exception it throws (a registry or file error, bad_alloc, ...); anything
//   else passes on;
// - leaves the window open, with what the handler did before the throw still done; settle, when
//   given, runs first and puts the window in the state it keeps while the box is up and after
//   it (a timer stopped, so that its failing tick shows one box and not one per tick; voices
//   ended, so that the greeting still closes at its next display tick);
// - shows the user the standard error box, messages.showError: the application title and the
//   error's text, modal (the window's timers and queued events run while it is up); it returns
//   when the box is answered.
// settle must not throw. Without it, nothing is changed besides the box.
//
// ConnectGuarded connects a signal to a handler run under that guard: Qt must never see an
// exception leave a slot.

#include "platform/messageboxes.h"

#include <QObject>

#include <exception>
#include <utility>

// The settle of a guard that changes nothing but shows the box.
struct KeepWindowAsItIs {
    void operator()() const noexcept {}
};

template <typename Handler, typename Settle = KeepWindowAsItIs>
void RunGuarded(MessageBoxes &messages, Handler &&handler, Settle &&settle = {})
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &e) {
        settle();
        messages.showError(e.what());
    }
}

// Runs handler under RunGuarded at every emission of signal (whose arguments it does not take)
// while receiver lives; messages must outlive receiver.
template <typename Sender, typename Signal, typename Handler, typename Settle = KeepWindowAsItIs>
QMetaObject::Connection ConnectGuarded(const Sender *sender, Signal signal, const QObject *receiver,
                                       MessageBoxes &messages, Handler handler, Settle settle = {})
{
    return QObject::connect(sender, signal, receiver,
                            [&messages, handler = std::move(handler), settle = std::move(settle)] {
                                RunGuarded(messages, handler, settle);
                            });
}
