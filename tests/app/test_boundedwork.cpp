/*
 * Checks both outcomes of a bounded wait: finish returns true once work that ends before the
 * deadline is done, and false at the deadline while the work still blocks.
 */
#include "app/boundedwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace std::chrono;

TEST(BoundedWork, WorkThatEndsInTimeIsWaitedFor)
{
    std::atomic<bool> ran = false;
    BoundedWork work([&ran] {
        std::this_thread::sleep_for(milliseconds(50));
        ran = true;
    });
    EXPECT_TRUE(work.finish(steady_clock::now() + seconds(10)));
    EXPECT_TRUE(ran);
}

TEST(BoundedWork, WorkThatHangsIsGivenUpAtTheDeadline)
{
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    // The lambda holds its own copy of the shared future, so the thread can outlive this test's
    // locals without touching one of them.
    BoundedWork work([released] { released.wait(); });
    const auto start = steady_clock::now();
    EXPECT_FALSE(work.finish(start + milliseconds(200)));
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, milliseconds(200));
    EXPECT_LT(waited, seconds(5));
    release->set_value(); // the given-up thread ends on its own, after the object has gone
}
