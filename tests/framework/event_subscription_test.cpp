#include "framework/event_subscription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "framework/event_call_back.h"
#include "framework/event_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Hearer {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Hit() { journal->push_back(tag); }
};

// The bus is process-wide and never cleared, so every test uses event names of its own.
std::string Name(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->name()) + "." + suffix;
}

class EventSubscriptionTest : public ::testing::Test {
  protected:
    EventSubscription Listen(const std::string& name, Hearer& hearer) {
        return {name, EventCallBack<>::Of(&hearer, &Hearer::Hit)};
    }
    std::vector<std::string> Heard(const std::string& name) {
        journal.clear();
        EventManager::Emit<>(name);
        return journal;
    }

    std::vector<std::string> journal;
    Hearer a{&journal, "a"};
    Hearer b{&journal, "b"};
};

TEST_F(EventSubscriptionTest, ListensUntilResetOrDestroyed) {
    const std::string name = Name("e");
    {
        const EventSubscription held = Listen(name, a);
        EXPECT_TRUE(held);
        EXPECT_THAT(Heard(name), ElementsAre("a"));
    }
    EXPECT_THAT(Heard(name), IsEmpty());

    EventSubscription reset = Listen(name, b);
    reset.Reset();
    EXPECT_FALSE(reset);
    EXPECT_THAT(Heard(name), IsEmpty());
    reset.Reset();  // nothing left to take off
    // Once every listener is off the name is free for another callback type.
    EXPECT_NO_THROW(EventSubscription(name, EventCallBack<int>::Unique([](int) {})));
}

TEST_F(EventSubscriptionTest, MovingHandsTheListenerOn) {
    const std::string name = Name("e");
    std::optional<EventSubscription> gone(Listen(name, a));
    EventSubscription moved(std::move(*gone));
    EXPECT_FALSE(*gone);
    gone.reset();  // the moved-from handle takes nothing off
    EXPECT_THAT(Heard(name), ElementsAre("a"));

    // Assigning over a held listener takes that one off and keeps the new one.
    moved = Listen(name, b);
    EXPECT_THAT(Heard(name), ElementsAre("b"));
    EventSubscription last;
    last = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_THAT(Heard(name), ElementsAre("b"));
    last = EventSubscription();
    EXPECT_THAT(Heard(name), IsEmpty());
}

TEST_F(EventSubscriptionTest, AListenerTakenOffBehindItsBackIsLoggedNotThrown) {
    const std::string name = Name("e");
    engine::LogCapture log;
    {
        EventSubscription held = Listen(name, a);
        // The same target and method is the same listener: this takes the handle's one off
        // and the name's entry with it.
        EventManager::Off(name, EventCallBack<>::Of(&a, &Hearer::Hit));
    }
    EXPECT_EQ(log.Count("EventSubscription: 移除监听错误"), 1);
}

// A handle held by a static object made before the bus's first use goes after the bus at
// exit; it must not reach into the bus's freed table.
TEST(EventSubscriptionDeathTest, AHandleThatOutlivesTheBusExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static EventSubscription held;
            static Hearer hearer;
            held = EventSubscription("EventSubscriptionAtExit",
                                     EventCallBack<>::Of(&hearer, &Hearer::Hit));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
