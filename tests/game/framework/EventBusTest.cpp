/*
 * Exercises the event bus: registration, removal, posting, nested and delayed posts, and the
 * observer that sees each post. Listeners append their names to a shared journal, so a test reads
 * the order of calls from one vector. The bus is a process-wide singleton while listeners and
 * journal belong to a single test, so the fixture strips the registrations afterwards. Delayed
 * posts also need the engine, whose stepped frames run the delay.
 */
#include "FrameworkFixture.h"
#include "engine/core/Node.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"

using namespace TarnGame;

namespace {

// Records each call and can then run a hook. Callbacks hold its address, so it must not be moved
// or destroyed while the bus may still post to it.
struct Listener {
    Listener(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::vector<std::string>* journal;
    std::string name;
    // Runs after the name is in the journal, so whatever it triggers is recorded behind this
    // listener.
    std::function<void()> during;
    void On(engine::Object*, const TarnEventArgs&) {
        journal->push_back(name);
        if (during) during();
    }
    // Receiver and method together identify a registration, so a second callback built this way
    // can remove the first.
    TarnEventCallback Callback() { return TarnEventCallback::Of<&Listener::On>(this); }
};

// An empty component, there so that a delayed post has an owner whose node can be destroyed.
struct Owner : engine::ComponentT<Owner> {};

class EventBusTest : public FrameworkTest {
protected:
    // The bus outlives the test, but the listeners are locals already gone by now. A registration
    // left behind would make a later post call a dead object.
    ~EventBusTest() override {
        for (TarnEventType type : {TarnEventType::GAME_WIN, TarnEventType::GAME_FAIL, TarnEventType::CHANGE_GOLD})
            bus.RemoveAllListener(type);
    }
    TarnEventManager& bus = TarnEventManager::Instance();
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventBusTest, PostingWithoutListenersWarnsWithTheEventNameOnce) {
    for (int i = 0; i < 3; ++i) bus.PostNotification(TarnEventType::WATCHADS_END, nullptr);
    EXPECT_TRUE(engine::Log::Contains("发送 WATCHADS_END 通知失败，无监听者", engine::LogLevel::Warning));
    // Three posts give one warning, so the bus remembers which event it has already reported.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << "the repeats are debug lines";
    EXPECT_FALSE(bus.HasListeners(TarnEventType::WATCHADS_END));
    EXPECT_EQ(&Singleton<TarnEventManager>::Instance(), &bus);
}

TEST_F(EventBusTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
    Listener a{&journal, "A"}, b{&journal, "B"};
    bus.AddListener(TarnEventType::GAME_WIN, a.Callback());
    bus.AddListener(TarnEventType::GAME_WIN, b.Callback());
    bus.AddListener(TarnEventType::GAME_WIN, a.Callback());
    bus.PostNotification(TarnEventType::GAME_WIN, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "A"}));

    // A freshly made callback of the same receiver and method removes the last registration.
    journal.clear();
    bus.RemoveListener(TarnEventType::GAME_WIN, TarnEventCallback::Of<&Listener::On>(&a));
    bus.PostNotification(TarnEventType::GAME_WIN, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventBusTest, RemovingTheLastListenerDropsTheEntry) {
    Listener a{&journal, "A"};
    bus.AddListener(TarnEventType::GAME_FAIL, a.Callback());
    bus.RemoveListener(TarnEventType::GAME_FAIL, a.Callback());
    EXPECT_FALSE(bus.HasListeners(TarnEventType::GAME_FAIL));
    bus.PostNotification(TarnEventType::GAME_FAIL, nullptr);
    EXPECT_TRUE(engine::Log::Contains("发送 GAME_FAIL 通知失败，无监听者", engine::LogLevel::Warning));
    // The first removal took the event's entry away, so this one finds no entry and warns instead
    // of failing.
    bus.RemoveListener(TarnEventType::GAME_FAIL, a.Callback());
    EXPECT_TRUE(engine::Log::Contains("移除时间回调失败，字典中无此类型事件", engine::LogLevel::Warning));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, ChangesDuringAPostTakeEffectFromTheNextPost) {
    Listener a{&journal, "A"}, b{&journal, "B"}, late{&journal, "late"};
    // A changes the list while it is being walked. B still runs and "late" does not, because a
    // post keeps to the listeners it started with.
    a.during = [&] {
        bus.RemoveListener(TarnEventType::GAME_WIN, b.Callback());
        bus.AddListener(TarnEventType::GAME_WIN, late.Callback());
    };
    bus.AddListener(TarnEventType::GAME_WIN, a.Callback());
    bus.AddListener(TarnEventType::GAME_WIN, b.Callback());
    bus.PostNotification(TarnEventType::GAME_WIN, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    journal.clear();
    // Without this reset the second post would register "late" once more.
    a.during = nullptr;
    bus.PostNotification(TarnEventType::GAME_WIN, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "late"}));
}

TEST_F(EventBusTest, NestedPostsRunToTheEndAndAFailureStopsThePost) {
    Listener outer{&journal, "outer"}, inner{&journal, "inner"}, after{&journal, "after"};
    // The inner post happens synchronously inside the outer listener, which puts "inner" ahead of
    // "after".
    outer.during = [&] { bus.PostNotification(TarnEventType::CHANGE_GOLD, nullptr); };
    bus.AddListener(TarnEventType::GAME_WIN, outer.Callback());
    bus.AddListener(TarnEventType::GAME_WIN, after.Callback());
    bus.AddListener(TarnEventType::CHANGE_GOLD, inner.Callback());
    bus.PostNotification(TarnEventType::GAME_WIN, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "after"}));

    journal.clear();
    // The exception leaves through PostNotification to the poster, and the listeners behind the
    // thrower are not reached.
    outer.during = [] { throw std::runtime_error("listener broke"); };
    EXPECT_THROW(bus.PostNotification(TarnEventType::GAME_WIN, nullptr), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
}

TEST_F(EventBusTest, ObserverSeesEveryPostWithItsSender) {
    engine::Node* sender = engine::Node::Create("Hero");
    std::vector<std::pair<std::string, engine::Object*>> seen;
    // The lambda refers to the local vector, so it has to be removed by its id before the test
    // ends; the bus lives on.
    const auto id = bus.posted.Add([&](TarnEventType type, engine::Object* from) {
        seen.emplace_back(std::string(TarnEventTypeName(type)), from);
    });
    Listener a{&journal, "A"};
    bus.AddListener(TarnEventType::GAME_WIN, a.Callback());
    bus.PostNotification(TarnEventType::GAME_WIN, sender);
    // Nobody listens to this event, yet the observer is still told.
    bus.PostNotification(TarnEventType::UNLOCK_REDPOINT, nullptr);
    bus.posted.Remove(id);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("GAME_WIN"), static_cast<engine::Object*>(sender)));
    EXPECT_EQ(seen[1].first, "UNLOCK_REDPOINT");
}

TEST_F(EventBusTest, DelayedPostWaitsOnGameTimeAndDiesWithItsOwner) {
    Listener a{&journal, "A"};
    bus.AddListener(TarnEventType::GAME_WIN, a.Callback());
    auto* owner = engine::Node::Create("Flow")->AddComponent<Owner>();

    // A delay of zero posts inside the call itself, before any frame is stepped.
    bus.PostNotificationDelay(TarnEventType::GAME_WIN, owner, nullptr, owner, 0.0f);
    EXPECT_EQ(journal.size(), 1u) << "no delay posts at once";

    journal.clear();
    engine.Timing().SetTimeScale(0.0f);
    bus.PostNotificationDelay(TarnEventType::GAME_WIN, owner, nullptr, owner, 1.5f);
    engine.StepFrames(200);
    EXPECT_TRUE(journal.empty()) << "paused time does not run the delay";
    engine.Timing().SetTimeScale(1.0f);
    engine.StepFrames(67);  // 1.49 s
    EXPECT_TRUE(journal.empty());
    // At 45 frames a second, 67 frames are 1.49 s and 69 are 1.53 s, so the 1.5 s delay ends
    // within these two. The 200 frames at scale 0 counted for nothing.
    engine.StepFrames(2);
    EXPECT_EQ(journal.size(), 1u);

    journal.clear();
    bus.PostNotificationDelay(TarnEventType::GAME_WIN, owner, nullptr, owner, 1.5f);
    engine.StepFrames(10);
    engine::Node::Destroy(owner->GetNode());
    // A hundred frames are about 2.2 s, well past the delay, so silence here means the post was
    // dropped and not merely late.
    engine.StepFrames(100);
    EXPECT_TRUE(journal.empty()) << "the owner went before the delay ended";
}
