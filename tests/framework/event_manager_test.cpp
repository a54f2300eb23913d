/*
 * Drives the static EventManager bus with callbacks built by EventCallBack's Of and Unique, and
 * checks what an emit calls, what Off removes and which misuse throws. Listeners write into one
 * journal owned by the fixture, so the order of its entries is the order of the calls. Of
 * callbacks are rebuilt at each use instead of being stored, which works because they compare by
 * target and method. An event name is tied to one list of argument types while it has an entry:
 * On, Once and Off throw on a mismatch, but Emit stays silent.
 */
#include "framework/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The static counter lives as long as the process: the first call returns 1 and each later call
// one more, so a test repeated in the same process still gets a new number.
int NextRun() {
    static int runs = 0;
    return ++runs;
}

// A listener that records each call it gets, in one shared journal.
struct Listener {
    // Not owned. It must point to a live vector before a listener method runs, since the methods
    // dereference it unchecked.
    std::vector<std::string>* journal = nullptr;
    std::string name;

    void Hit() { journal->push_back(name); }
    void HitInt(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void HitText(std::string value) { journal->push_back(name + ":" + value); }
    // std::to_string writes a float with six decimals, so 2.5f appears in the journal as 2.500000.
    void HitFive(int a, float b, bool c, std::string d, int e) {
        journal->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b) + "," +
                           (c ? "t" : "f") + "," + d + "," + std::to_string(e));
    }
    void Other() { journal->push_back(name + ".other"); }
};

// The bus is process-wide and never cleared: every run of a test uses names of its own,
// so listeners left behind by an earlier run (whose targets are gone) are never emitted.
class EventManagerTest : public ::testing::Test {
  protected:
    // Joins test name, run number and suffix: in a test named T on run 3, Name("ev") gives
    // "T#3.ev". Works only while a test is running, because current_test_info() is null otherwise.
    std::string Name(const std::string& suffix) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->name()) + "#" + std::to_string(run_) + "." + suffix;
    }

    // Taken once per fixture and then constant, so repeated Name calls with one suffix give the
    // same string within a test. The misuse cases rely on this when they build Name("never")
    // twice.
    const int run_ = NextRun();
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
};

// Returns an empty string when the action throws nothing. Exceptions other than EventBusError pass
// through and fail the calling test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EventBusError& error) {
        return error.what();
    }
    return "";
}

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderWithTheirArguments) {
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    EventManager::On(name, EventCallBack<>::Of(&b, &Listener::Hit));
    // The same target again with another method, after b: an emit that grouped listeners by target
    // would give a, a.other, b instead.
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Other));
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a.other"}));

    const std::string typed = Name("typed");
    EventManager::On(typed,
                     EventCallBack<int, float, bool, std::string, int>::Of(&b, &Listener::HitFive));
    journal.clear();
    // The types are spelled out so that the call matches the subscribed signature: the literal "x"
    // is converted to std::string before it is passed on.
    EventManager::Emit<int, float, bool, std::string, int>(typed, 1, 2.5f, true, "x", 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:1,2.500000,t,x,5"}));
}

TEST_F(EventManagerTest, EmitOfAnotherTypeOrUnknownNameCallsNothing) {
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<int>::Of(&a, &Listener::HitInt));
    // Neither emit matches the int listener: one carries no argument, the other a string. A
    // mismatch is ignored here, while On and Off with a wrong type throw.
    EventManager::Emit(name);
    EventManager::Emit<std::string>(name, "x");
    EventManager::Emit(Name("never"));
    EXPECT_TRUE(journal.empty());
    // Shows that the listener was subscribed all along, so the earlier silence came from the types
    // and the name.
    EventManager::Emit<int>(name, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:3"}));
}

// Off finds a listener by equality, so a callback built anew must equal the stored one. Both
// target and method count: changing either makes the callbacks differ.
TEST_F(EventManagerTest, FreshCallbackForTheSameObjectAndMethodIsEqual) {
    EXPECT_EQ(EventCallBack<>::Of(&a, &Listener::Hit), EventCallBack<>::Of(&a, &Listener::Hit));
    EXPECT_NE(EventCallBack<>::Of(&a, &Listener::Hit), EventCallBack<>::Of(&b, &Listener::Hit));
    EXPECT_NE(EventCallBack<>::Of(&a, &Listener::Hit), EventCallBack<>::Of(&a, &Listener::Other));
    // A Unique callback has no target and method to compare. It equals itself but not another one
    // with an equally empty body, so the caller has to keep it to be able to take it off.
    const auto unique = EventCallBack<>::Unique([] {});
    EXPECT_EQ(unique, unique);
    EXPECT_NE(unique, EventCallBack<>::Unique([] {}));
}

TEST_F(EventManagerTest, OffRemovesOnlyTheLastOccurrence) {
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    EventManager::On(name, EventCallBack<>::Of(&b, &Listener::Hit));
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    // The list is a, b, a. Removing the last match leaves a, b; removing the first would leave b,
    // a, and removing both would leave only b.
    EventManager::Off(name, EventCallBack<>::Of(&a, &Listener::Hit));
    journal.clear();
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, OffOfAnUnsubscribedCallbackOfTheSameTypeChangesNothing) {
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    // The name has an entry of the right type, so a callback that is not in its list is simply not
    // found. A name without an entry throws instead.
    EXPECT_NO_THROW(EventManager::Off(name, EventCallBack<>::Of(&b, &Listener::Hit)));
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, OffOfTheOnlyListenerDropsTheEntry) {
    const std::string name = Name("ev");
    const auto hit = EventCallBack<>::Of(&a, &Listener::Hit);
    EventManager::On(name, hit);
    EventManager::Off(name, hit);
    EventManager::Emit(name);
    EXPECT_TRUE(journal.empty());
    // The first Off emptied the list and dropped the entry, so the second one fails as it would
    // for a name never used.
    EXPECT_EQ(MessageOf([&] { EventManager::Off(name, hit); }),
              "移除监听错误：" + name + "没有时间码");
    // A dropped entry takes a listener of any type again.
    EXPECT_NO_THROW(EventManager::On(name, EventCallBack<int>::Of(&a, &Listener::HitInt)));
}

TEST_F(EventManagerTest, MisuseRaisesItsMessageAndChangesNothing) {
    const std::string ints = Name("ints");
    EventManager::On(ints, EventCallBack<int>::Of(&a, &Listener::HitInt));
    const std::string fresh = Name("fresh");
    // AddListener gives the name an entry but leaves its list empty, which the Off case on this
    // name needs: its message differs from the one for an unknown name.
    EventManager::AddListener(fresh, EventCallBack<>::Of(&a, &Listener::Hit));

    // The action is stored and run later inside MessageOf, so each throw is caught there and
    // compared with its own message.
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string message;
    };
    // The type at the end of a message is that of the callback passed in, not of the one already
    // stored: ints holds EventCallBack<int>, yet the first case names plain EventCallBack.
    const std::vector<Case> cases = {
        {"On of another type",
         [&] { EventManager::On(ints, EventCallBack<>::Of(&b, &Listener::Hit)); },
         "尝试为事件" + ints + "添加不同类型的委托EventCallBack"},
        {"Once of another type",
         [&] { EventManager::Once(ints, EventCallBack<std::string>::Of(&b, &Listener::HitText)); },
         "尝试为事件" + ints + "添加不同类型的委托EventCallBack<string>"},
        {"Off of a name never used",
         [&] { EventManager::Off(Name("never"), EventCallBack<>::Of(&a, &Listener::Hit)); },
         "移除监听错误：" + Name("never") + "没有时间码"},
        {"Off of a name with an empty list",
         [&] { EventManager::Off(fresh, EventCallBack<>::Of(&a, &Listener::Hit)); },
         "移除监听错误：事件" + fresh + "没有对应的委托"},
        {"Off of another type",
         [&] { EventManager::Off(ints, EventCallBack<>::Of(&a, &Listener::Hit)); },
         "移除监听错误：尝试为事件" + ints + "移除不同的类型的委托，移除的对象为EventCallBack"},
        {"Off of another typed type",
         [&] { EventManager::Off(ints, EventCallBack<std::string>::Of(&a, &Listener::HitText)); },
         "移除监听错误：尝试为事件" + ints +
             "移除不同的类型的委托，移除的对象为EventCallBack<string>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageOf(c.action), c.message);
    }
    // After all the failed calls the list still holds just a's listener: it was not removed, and
    // none of b's was added.
    EventManager::Emit<int>(ints, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7"}));
}

// Without arguments the name has no angle brackets, and std::string is shortened to string. A user
// type keeps its namespace, so moving Listener out of the unnamed namespace changes the last
// expected text.
TEST_F(EventManagerTest, TypeNamesReadWell) {
    EXPECT_EQ(EventCallBack<>::TypeName(), "EventCallBack");
    EXPECT_EQ((EventCallBack<int, float, bool, std::string>::TypeName()),
              "EventCallBack<int, float, bool, string>");
    EXPECT_EQ(EventCallBack<Listener>::TypeName(),
              "EventCallBack<(anonymous namespace)::Listener>");
}

TEST_F(EventManagerTest, OnceRunsOnceAndKeepsTheEntry) {
    const std::string name = Name("ev");
    EventManager::Once(name, EventCallBack<int>::Of(&a, &Listener::HitInt));
    EventManager::On(name, EventCallBack<int>::Of(&b, &Listener::HitInt));
    EventManager::Emit<int>(name, 1);
    EventManager::Emit<int>(name, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "b:2"}));

    // Only the remover is left, so the entry stays and keeps its type.
    EventManager::Off(name, EventCallBack<int>::Of(&b, &Listener::HitInt));
    // b is already off, yet this second Off does not throw as it would after a dropped entry. The
    // next line shows the int type still being enforced.
    EXPECT_NO_THROW(EventManager::Off(name, EventCallBack<int>::Of(&b, &Listener::HitInt)));
    EXPECT_THROW(EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit)), EventBusError);
}

// Both subscriptions of the same callback run in the first emit and both are gone by the second,
// so the journal holds two entries. A third would mean that one of them had survived.
TEST_F(EventManagerTest, OnceTwiceRunsTwiceOnTheFirstEmitOnly) {
    const std::string name = Name("ev");
    EventManager::Once(name, EventCallBack<>::Of(&a, &Listener::Hit));
    EventManager::Once(name, EventCallBack<>::Of(&a, &Listener::Hit));
    EventManager::Emit(name);
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
}

// Adds b's listener from inside a's, and takes a's own off.
struct Subscriber {
    std::string name;
    Listener* late = nullptr;
    std::vector<std::string>* journal = nullptr;

    // Changes the list while Emit is going through it. The Off works with a callback built on the
    // spot, since it equals the one the test subscribed.
    void Run() {
        journal->push_back("subscriber");
        EventManager::On(name, EventCallBack<>::Of(late, &Listener::Hit));
        EventManager::Off(name, EventCallBack<>::Of(this, &Subscriber::Run));
    }
};

TEST_F(EventManagerTest, ChangesDuringAnEmitTakeEffectFromTheNextEmit) {
    const std::string name = Name("ev");
    Subscriber subscriber{name, &b, &journal};
    EventManager::On(name, EventCallBack<>::Of(&subscriber, &Subscriber::Run));
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    // The list goes from subscriber, a to a, b during this emit, but the emit still calls the two
    // it started with: a is not skipped and b is not yet heard.
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"subscriber", "a"}));
    journal.clear();
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, AListenerErrorEndsTheEmitAndReachesTheEmitter) {
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&a, &Listener::Hit));
    // Sits between a and b, so the journal shows where the emit stopped: a had run before the
    // throw and stays recorded, b is never reached.
    EventManager::On(name, EventCallBack<>::Unique([] { throw std::runtime_error("boom"); }));
    EventManager::On(name, EventCallBack<>::Of(&b, &Listener::Hit));
    EXPECT_THROW(EventManager::Emit(name), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

struct Base {
    std::vector<std::string>* journal = nullptr;
    void Hit() { journal->push_back("base"); }
    void Peek() const { journal->push_back("peek"); }
};
// Comes before Base in Derived, so that the Base part normally starts at a different address from
// the whole object. Without it the pointer conversions in the test could leave the address
// unchanged and prove little.
struct Pad {
    int pad = 0;
};
struct Derived : Pad, Base {};

TEST_F(EventManagerTest, InheritedAndConstMethodsAreTheSameListenerHoweverReached) {
    Derived derived;
    derived.journal = &journal;
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&derived, &Base::Hit));
    EventManager::On(name, EventCallBack<>::Of(static_cast<const Base*>(&derived), &Base::Peek));
    EventManager::Emit(name);
    // Each listener is taken off by another route than it was added: Hit through a Base pointer
    // instead of a Derived one, Peek through a non-const Derived instead of a const Base. Equality
    // must therefore use the converted target address. The second emit adds nothing, so both were
    // found.
    EventManager::Off(name, EventCallBack<>::Of(static_cast<Base*>(&derived), &Base::Hit));
    EventManager::Off(name, EventCallBack<>::Of(&derived, &Base::Peek));
    EventManager::Emit(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"base", "peek"}));
}

void FreeListener() {}

TEST_F(EventManagerTest, FreeFunctionsAreEqualByFunction) {
    EXPECT_EQ(EventCallBack<>::Of(&FreeListener), EventCallBack<>::Of(&FreeListener));
    const std::string name = Name("ev");
    EventManager::On(name, EventCallBack<>::Of(&FreeListener));
    EventManager::Off(name, EventCallBack<>::Of(&FreeListener));
    // Throws only because the Off before it matched the function and dropped the entry; had it
    // found nothing, this call would pass quietly.
    EXPECT_THROW(EventManager::Off(name, EventCallBack<>::Of(&FreeListener)), EventBusError);
}

}  // namespace
