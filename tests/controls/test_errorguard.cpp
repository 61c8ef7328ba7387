// The handlers' error guard: what it catches, the order of settle and box, and its connections.

#include "controls/errorguard.h"
#include "support/fakemessageboxes.h"

#include <QAction>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TestErrorGuard : public QObject {
    Q_OBJECT

  private slots:
    void anErrorIsSettledThenShownAndTheGuardReturns();
    void otherThrowsPassOn();
    void aConnectedHandlerIsGuardedWhileTheReceiverLives();
};

void TestErrorGuard::anErrorIsSettledThenShownAndTheGuardReturns()
{
    FakeMessageBoxes messages;
    std::vector<std::string> steps;
    // Each entry records how many errors had been shown when settle ran, so "settled, 0" proves
    // that it came before the box.
    const auto settle = [&] {
        steps.push_back("settled, " + std::to_string(messages.errors.size()));
    };

    // A handler that returns normally triggers neither settle nor a box.
    RunGuarded(
        messages, [&] { steps.push_back("ran"); }, settle);
    QCOMPARE(steps, (std::vector<std::string>{"ran"}));
    QVERIFY(messages.errors.empty());

    RunGuarded(
        messages,
        [&] {
            steps.push_back("began");
            throw std::runtime_error("書き込めません");
        },
        settle);
    QCOMPARE(steps, (std::vector<std::string>{"ran", "began", "settled, 0"}));
    QCOMPARE(messages.errors, std::vector<std::string>{"書き込めません"});

    // The settle step may be left out. Only the number of errors is checked afterwards, because
    // the text of bad_alloc differs between standard libraries.
    RunGuarded(messages, [] { throw std::bad_alloc(); });
    QCOMPARE(messages.errors.size(), std::size_t(2));
    QVERIFY(messages.shown.empty());
}

void TestErrorGuard::otherThrowsPassOn()
{
    FakeMessageBoxes messages;
    bool settled = false;
    bool passed = false;
    try {
        // An int is not derived from std::exception, so it leaves the guard untouched, with
        // nothing settled and no box shown.
        RunGuarded(
            messages, [] { throw 7; }, [&] { settled = true; });
    } catch (int) {
        passed = true;
    }
    QVERIFY(passed);
    QVERIFY(!settled);
    QVERIFY(messages.errors.empty());
}

void TestErrorGuard::aConnectedHandlerIsGuardedWhileTheReceiverLives()
{
    FakeMessageBoxes messages;
    QAction action;
    // The receiver is held by a pointer so that it can be destroyed while the action lives on.
    auto receiver = std::make_unique<QObject>();
    int settled = 0;
    ConnectGuarded(
        &action, &QAction::triggered, receiver.get(), messages,
        [] { throw std::runtime_error("読めません"); }, [&] { ++settled; });
    action.trigger();
    QCOMPARE(messages.errors, std::vector<std::string>{"読めません"});
    QCOMPARE(settled, 1);

    // Destroying the receiver ends the connection. The second trigger must not reach the handler,
    // or the count of errors would rise to 2.
    receiver.reset();
    action.trigger();
    QCOMPARE(messages.errors.size(), std::size_t(1));
}

QTEST_MAIN(TestErrorGuard)
#include "test_errorguard.moc"
