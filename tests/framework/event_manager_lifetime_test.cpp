/*
 * Checks what the event bus does with listeners whose target object has been destroyed. Components
 * die at the end of a frame or together with their world, sometimes in the middle of an emit, and
 * the bus has to skip them, log the drop once and go on with the living listeners. An entry keeps
 * its callback type after its dead listener is dropped, until ForgetTheDead removes names left
 * empty. Listeners write tags to a journal, and the tests compare it with the expected order of
 * calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/event_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The static counter grows for as long as the process lives, so repeating a test in one process
// still gives new event names.
int NextRun() {
    static int runs = 0;
    return ++runs;
}

class Hearer : public engine::Component {
  public:
    Hearer(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Hit() { journal_.push_back(tag_); }

  private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// An engine object outside any world, so a test can build a new one at the same address.
struct Bare : engine::Object {
    std::vector<std::string>* journal = nullptr;
    void Hit() { journal->push_back("bare"); }
};

// Lives in the fixture and not in the world, so it can still be called after the world has ended
// and shows that the remaining listeners keep their order.
struct Plain {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Hit() { journal->push_back(tag); }
};

// Ends the world from inside an emit: every component goes at once, not at frame end.
struct WorldEnder {
    std::optional<engine::World>* world = nullptr;
    std::vector<std::string>* journal = nullptr;
    void End() {
        journal->push_back("end");
        // Destroys the world while the bus is still going through its listeners. On a second call
        // the optional is already empty and nothing happens.
        world->reset();
    }
};

enum class Death { AtFrameEnd, WorldEnds };

// Returns the text of an EventBusError, or an empty string if the action raised nothing.
// Exceptions of other types pass through to the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EventBusError& error) {
        return error.what();
    }
    return "";
}

// The bus is process-wide and never cleared, so every run uses event names of its own.
class EventManagerLifetime : public ::testing::Test {
  protected:
    // Joins test name, run number and suffix, as in "SomeTest#3.ev", so no listener or callback
    // type from another test can be attached to the name.
    std::string Name(const std::string& suffix) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->name()) + "#" + std::to_string(run_) + "." + suffix;
    }

    Hearer& AddHearer(const std::string& tag) {
        return world->CreateObject(tag).AddComponent<Hearer>(journal, tag);
    }

    // The hearer is destroyed when this returns, so the reference must not be used again. After
    // WorldEnds the optional is empty, and a test has to emplace a new world before it adds
    // another hearer.
    void Kill(Hearer& hearer, Death death) {
        if (death == Death::WorldEnds) {
            world.reset();
            return;
        }
        hearer.gameObject().Destroy();
        // Destroy only queues the object; the frame has to end before the component is gone.
        world->Step(kFrame);
    }

    // The fixture is built anew for each test, so each test takes one number and all its names
    // share it.
    const int run_ = NextRun();
    std::vector<std::string> journal;
    engine::LogCapture log;
    // Declared after the journal and the log, so the world is destroyed before them. It is
    // optional so that a test can end it early.
    std::optional<engine::World> world{std::in_place};
    Plain a{&journal, "a"};
    Plain b{&journal, "b"};
};

TEST_F(EventManagerLifetime, ADestroyedComponentIsNeverCalledAndIsDroppedOnce) {
    const std::pair<const char*, Death> deaths[] = {{"at frame end", Death::AtFrameEnd},
                                                    {"world ends", Death::WorldEnds}};
    for (const auto& [what, death] : deaths) {
        SCOPED_TRACE(what);
        // Gives each pass a new world, whichever way the last hearer died.
        world.emplace();
        journal.clear();
        const std::string name = Name(what);
        Hearer& gone = AddHearer("gone");
        EventManager::On(name, EventCallBack<>::Of(&a, &Plain::Hit));
        EventManager::On(name, EventCallBack<>::Of(&gone, &Hearer::Hit));
        EventManager::On(name, EventCallBack<>::Of(&b, &Plain::Hit));
        log.Clear();
        EventManager::Emit(name);
        EXPECT_EQ(journal, (std::vector<std::string>{"a", "gone", "b"}));
        EXPECT_TRUE(log.lines().empty());

        Kill(gone, death);
        journal.clear();
        log.Clear();
        EventManager::Emit(name);
        // The second emit shows that the drop is lasting: "a" and "b" are called again, but
        // nothing more is logged.
        EventManager::Emit(name);
        EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
        // Logged by the first emit only: the entry no longer holds the listener.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(name), std::string::npos);
    }
}

TEST_F(EventManagerLifetime, AListenerThatEndsTheWorldStopsLaterTargetsOfTheSameEmit) {
    const std::string name = Name("ev");
    WorldEnder ender{&world, &journal};
    Hearer& later = AddHearer("later");
    EventManager::On(name, EventCallBack<>::Of(&ender, &WorldEnder::End));
    EventManager::On(name, EventCallBack<>::Of(&later, &Hearer::Hit));
    EventManager::On(name, EventCallBack<>::Of(&a, &Plain::Hit));
    EventManager::Emit(name);
    // "later" was alive when the emit began and died before its turn, so its life has to be
    // checked right before the call. The emit still goes on to "a".
    EXPECT_EQ(journal, (std::vector<std::string>{"end", "a"}));
}

TEST_F(EventManagerLifetime, OnceOfADestroyedTargetIsNotCalledAndItsRemoverRaisesNothing) {
    struct Case {
        const char* what;
        bool endedMidEmit;
    };
    for (const Case& c : {Case{"destroyed before the emit", false},
                          Case{"destroyed by an earlier listener", true}}) {
        SCOPED_TRACE(c.what);
        world.emplace();
        journal.clear();
        const std::string name = Name(c.what);
        WorldEnder ender{&world, &journal};
        Hearer& once = AddHearer("once");
        if (c.endedMidEmit)
            EventManager::On(name, EventCallBack<>::Of(&ender, &WorldEnder::End));
        EventManager::Once(name, EventCallBack<>::Of(&once, &Hearer::Hit));
        if (!c.endedMidEmit)
            Kill(once, Death::AtFrameEnd);
        EXPECT_NO_THROW(EventManager::Emit(name));
        EXPECT_NO_THROW(EventManager::Emit(name));
        // The ender stays subscribed and runs in both emits, which gives "end" twice; "once" is
        // missing in both cases.
        const std::vector<std::string> expected =
            c.endedMidEmit ? std::vector<std::string>{"end", "end"} : std::vector<std::string>{};
        EXPECT_EQ(journal, expected);
        // The remover still holds the entry and its type.
        EXPECT_THROW(EventManager::On(name, EventCallBack<int>::Unique([](int) {})), EventBusError);
    }
}

TEST_F(EventManagerLifetime, AStaleListenerIsNotTakenForANewObjectAtTheSameAddress) {
    const std::string name = Name("ev");
    // The optional gives one fixed place in memory, where emplace ends the old object and builds a
    // new one.
    std::optional<Bare> slot{std::in_place};
    slot->journal = &journal;
    const Bare* first = &*slot;
    const auto stale = EventCallBack<>::Of(&*slot, &Bare::Hit);
    EventManager::On(name, stale);

    slot.emplace();
    slot->journal = &journal;
    // The rest of the test means something only if the new object really has the old address.
    ASSERT_EQ(&*slot, first);
    const auto fresh = EventCallBack<>::Of(&*slot, &Bare::Hit);
    // Target address and method are the same for both, so equality has to depend on which object
    // it was.
    EXPECT_NE(stale, fresh);
    EventManager::Emit(name);
    // A live object with a journal stands at that address, so a call through the stale listener
    // would have left "bare" here.
    EXPECT_TRUE(journal.empty());

    EventManager::On(name, fresh);
    // Removing the stale callback must not take the fresh one with it, although their addresses
    // match.
    EventManager::Off(name, stale);
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"bare"}));
}

TEST_F(EventManagerLifetime, OffWithAFreshCallbackRemovesALiveComponent) {
    const std::string name = Name("ev");
    Hearer& live = AddHearer("live");
    // Callbacks built separately from the same live target and method are equal, so a caller can
    // unsubscribe without keeping the first one.
    EXPECT_EQ(EventCallBack<>::Of(&live, &Hearer::Hit), EventCallBack<>::Of(&live, &Hearer::Hit));
    EventManager::On(name, EventCallBack<>::Of(&live, &Hearer::Hit));
    EventManager::On(name, EventCallBack<>::Of(&a, &Plain::Hit));
    EventManager::Off(name, EventCallBack<>::Of(&live, &Hearer::Hit));
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerLifetime, AComponentListenerWithANullTargetIsDroppedUncalled) {
    const std::string name = Name("ev");
    // The cast gives Of the component type it needs; a plain nullptr has none.
    EventManager::On(name, EventCallBack<>::Of(static_cast<Hearer*>(nullptr), &Hearer::Hit));
    EventManager::On(name, EventCallBack<>::Of(&a, &Plain::Hit));
    log.Clear();
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    // The null target is treated like a destroyed one: it is skipped and logged once.
    EXPECT_EQ(log.lines().size(), 1u);
}

// On and Off answer the same whether or not an emit has already dropped a dead listener.
TEST_F(EventManagerLifetime, DroppingADeadListenerChangesNoAnswerOfOnOrOff) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> action;
        std::function<std::string(const std::string&)> message;
    };
    // In these cases "a" is never subscribed, so this Off names a listener that the entry does not
    // hold.
    const auto offA = [&](const std::string& name) {
        EventManager::Off(name, EventCallBack<>::Of(&a, &Plain::Hit));
    };
    // Each case pairs an action with the error text it should give, where an empty text means no
    // error.
    const std::vector<Case> cases = {
        {"Off of a listener never added", offA, [](const std::string&) { return ""; }},
        {"Off after Off keeps the entry",
         [&](const std::string& name) {
             offA(name);
             offA(name);
         },
         [](const std::string&) { return ""; }},
        {"Off after OnRemoveListener keeps the entry",
         [&](const std::string& name) {
             EventManager::OnRemoveListener(name);
             offA(name);
         },
         [](const std::string&) { return ""; }},
        {"On of another type",
         [](const std::string& name) {
             // The entry was made by a callback without arguments, and that type still counts
             // after its only listener is dropped.
             EventManager::On(name, EventCallBack<int>::Unique([](int) {}));
         },
         [](const std::string& name) {
             return "尝试为事件" + name + "添加不同类型的委托EventCallBack<int>";
         }},
        {"Off of another type",
         [](const std::string& name) {
             EventManager::Off(name, EventCallBack<int>::Unique([](int) {}));
         },
         [](const std::string& name) {
             return "移除监听错误：尝试为事件" + name +
                    "移除不同的类型的委托，移除的对象为EventCallBack<int>";
         }},
    };
    for (const Case& c : cases) {
        for (const bool emitted : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (emitted ? ", after an emit" : ", before any emit"));
            const std::string name = Name(std::string(c.what) + (emitted ? "+emit" : ""));
            Hearer& gone = AddHearer("gone");
            EventManager::On(name, EventCallBack<>::Of(&gone, &Hearer::Hit));
            Kill(gone, Death::AtFrameEnd);
            // This emit makes the bus drop the dead listener; without it the listener is still in
            // the entry when the action runs.
            if (emitted)
                EventManager::Emit(name);
            EXPECT_EQ(MessageOf([&] { c.action(name); }), c.message(name));
        }
    }
    // "gone" was destroyed before each emit and "a" was never added, so any tag here would be a
    // wrong call.
    EXPECT_TRUE(journal.empty());
}

// What an ended game leaves goes without a word; a listener still alive stays, and a name
// left with none takes any type again, as on a fresh bus.
TEST_F(EventManagerLifetime, ForgettingTheDeadKeepsTheLivingAndForgetsNamesLeftEmpty) {
    const std::string shared = Name("shared");
    const std::string deadOnly = Name("dead only");
    Hearer& gone = AddHearer("gone");
    EventManager::On(shared, EventCallBack<>::Of(&a, &Plain::Hit));
    EventManager::On(shared, EventCallBack<>::Of(&gone, &Hearer::Hit));
    EventManager::On(deadOnly, EventCallBack<>::Of(&gone, &Hearer::Hit));
    Kill(gone, Death::WorldEnds);
    log.Clear();
    // Has to come before the emits below, which would otherwise find the dead listener and log its
    // removal.
    EventManager::ForgetTheDead();
    EventManager::Emit(shared);
    EventManager::Emit(deadOnly);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.lines().empty());
    // A name that kept its entry would refuse the int callback, as the test above shows, so
    // success means the entry is gone.
    EXPECT_EQ(
        MessageOf([&] { EventManager::On(deadOnly, EventCallBack<int>::Unique([](int) {})); }), "");
    // The living listener's entry still has its old type, so a matching Off raises nothing.
    EXPECT_EQ(MessageOf([&] { EventManager::Off(shared, EventCallBack<>::Of(&a, &Plain::Hit)); }),
              "");
}

}  // namespace
