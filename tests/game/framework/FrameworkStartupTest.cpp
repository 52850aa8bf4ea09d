/*
 * Runs the framework's start-up from prefab to loaded state. Create puts a framework on a node,
 * the first stepped frame starts its sequence, the data assets load one after another, the clock
 * is added, the time service is asked, and the remaining services follow once an answer or the
 * local clock has settled the timestamp. Tests therefore attach listeners and set the time URL
 * between Create and the first frame. Most then step until IsLoaded, with a limit of 20 frames so
 * that a stuck start fails instead of hanging. The last test reads the shipped assets with an
 * engine of its own.
 */
#include <nlohmann/json.hpp>

#include "FrameworkFixture.h"
#include "LoopbackTimeService.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/TarnGameData.h"
#include "game/framework/TarnGameFramework.h"
#include "game/framework/TimeManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/PluginManager.h"
#include "game/services/SMSceneManager.h"

using namespace TarnGame;

namespace {

// A data asset that notes when its Init ran and what it found there.
struct OrderProbe : TarnScriptableObject {
    // Static, because the loader creates the probes and the test never holds them. It keeps its
    // content between tests and must be cleared before use.
    static inline std::vector<std::string> journal;
    std::string label;
    void Read(const nlohmann::json& root, const std::string&) override { label = root.value("label", ""); }
    // Writes entries such as "first@2 no clock": the label, the frame in which Init ran, and
    // whether a TimeManager existed by then.
    void Init() override {
        journal.push_back(label + "@" + std::to_string(engine::Time::FrameCount()) +
                          (TimeManager::Instance() ? " clock" : " no clock"));
    }
};

struct Reports {
    std::vector<LoadEvenetType> received;
    // The handler captures this object, so it has to stay in place while the framework can still
    // report.
    void Listen(TarnGameFramework* framework) {
        framework->loadEvent.Add([this](LoadEvenetType type) { received.push_back(type); });
    }
};

}  // namespace

TEST_F(FrameworkTest, BootsWithUnreachableTimeServiceOnLocalClock) {
    TarnGameFramework* framework = TarnGameFramework::Create("Prefab/Framework");
    ASSERT_NE(framework, nullptr);
    Reports reports;
    // Create has not started the sequence yet, so a listener added now cannot miss the report.
    reports.Listen(framework);
    EXPECT_EQ(TarnGameFramework::Instance(), framework);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 45);
    EXPECT_EQ(framework->GetNode()->GetScene(), &engine.Scenes().Persistent());

    // Frames waits for the outstanding request before each step, so the limit counts frames and
    // does not depend on how fast the network fails.
    for (int i = 0; i < 20 && !framework->IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(framework->IsLoaded());
    EXPECT_EQ(reports.received, std::vector<LoadEvenetType>{LoadEvenetType::SUCCESS});
    EXPECT_TRUE(engine::Log::Contains("SUCCESS", engine::LogLevel::Info));
    // The reason for the failure stands between the brackets and is left open, so the message is
    // checked in two halves.
    EXPECT_TRUE(engine::Log::Contains("the time service at http://127.0.0.1:1/times.php did not answer (",
                                      engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("); using the local clock", engine::LogLevel::Warning));
    EXPECT_EQ(framework->progress, 0.0f);

    // Missing and malformed data assets are logged and skipped; the good one is in place.
    EXPECT_TRUE(engine::Log::Contains("game data Data/Missing yields no data asset", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Broken.json", engine::LogLevel::Error));
    ASSERT_NE(TarnGameData::Instance(), nullptr);
    EXPECT_EQ(TarnGameData::Instance()->pluginManagerConfig.developerEmail, "dev@bowstand.invalid");
    // Only the asset that loaded is kept; the missing and the broken entry leave no empty slot.
    EXPECT_EQ(framework->LoadedData().size(), 1u);

    ASSERT_NE(TimeManager::Instance(), nullptr);
    // The fixture pins the local clock, which is why the fallback can be compared exactly.
    EXPECT_EQ(TimeManager::Instance()->timeStamp, kLocalClock);

    // The services sit on the framework node in their order, each published.
    std::vector<std::string> types;
    for (const auto& component : framework->GetNode()->Components()) types.push_back(component->TypeName());
    EXPECT_EQ(types, (std::vector<std::string>{"TarnGameFramework", "TimeManager", "AudioManager", "ParticleManager",
                                               "ClaimTimerHelper", "SMSceneManager", "PluginManager"}));
    EXPECT_NE(AudioManager::Instance(), nullptr);
    EXPECT_NE(ParticleManager::Instance(), nullptr);
    EXPECT_NE(ClaimTimerHelper::Instance(), nullptr);
    EXPECT_NE(SMSceneManager::Instance(), nullptr);
    EXPECT_NE(PluginManager::Instance(), nullptr);

    // Further frames would expose a sequence that starts over or reports again.
    Frames(10);
    EXPECT_EQ(reports.received.size(), 1u) << "start-up reports once";
}

TEST_F(FrameworkTest, TimeServiceAnswerSetsTheStartTimestamp) {
    struct Case {
        const char* body;
        std::int32_t expected;
    };
    // Surrounding white space and a minus sign are accepted. Empty text, trailing letters or a
    // number above 2147483647 reject the whole answer, and the local clock is used.
    const Case cases[] = {
        {" 1700000000\n", 1700000000},
        {"-42", -42},
        {"", kLocalClock},
        {"12abc", kLocalClock},
        {"99999999999", kLocalClock},  // beyond int32
    };
    for (const Case& c : cases) {
        // Each case needs a new service because one answers a single request. Living inside the
        // loop, it is joined before the next case begins.
        LoopbackTimeService service(c.body);
        TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkNoData");
        // Must be set before the first frame, since that frame may already send the request.
        framework->timeUrl = service.Url();
        for (int i = 0; i < 20 && !framework->IsLoaded(); ++i) Frames(1);
        ASSERT_TRUE(framework->IsLoaded()) << c.body;
        EXPECT_EQ(TimeManager::Instance()->timeStamp, c.expected) << "answer '" << c.body << "'";
    }
}

TEST_F(FrameworkTest, FramesGoOnWhileTheTimeServiceKeepsSilent) {
    // A server that takes the connection and never answers; frames are stepped as a
    // window steps them, without waiting for the network.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t length = sizeof address;
    // The port was left at 0, so bind picked a free one; it is read back here to build the URL.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkNoData");
    framework->timeUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/times.php";
    const int start = engine.FrameCount();
    // Frames would block on the outstanding request, so the engine is stepped directly.
    engine.StepFrames(30);
    EXPECT_EQ(engine.FrameCount(), start + 30);
    EXPECT_FALSE(framework->IsLoaded()) << "still waiting for the answer";
    EXPECT_NE(TimeManager::Instance(), nullptr) << "the clock is up meanwhile";
    close(listener);
}

TEST_F(FrameworkTest, EmptyDataListGoesStraightToTheTimeRequest) {
    TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkNoData");
    engine.StepFrames(1);  // Start runs the sequence up to the time request
    EXPECT_NE(framework->GetNode()->GetComponent<TimeManager>(), nullptr);
    // The clock is added before the request, but the other services wait for its outcome.
    EXPECT_EQ(framework->GetNode()->GetComponent<AudioManager>(), nullptr);
    for (int i = 0; i < 20 && !framework->IsLoaded(); ++i) Frames(1);
    EXPECT_TRUE(framework->IsLoaded());
    EXPECT_FALSE(engine::Log::Contains("SUCCESS")) << "nobody listened, so nothing is written";
}

TEST_F(FrameworkTest, DataAssetsInitOneAfterAnotherBeforeTheClock) {
    // The loader can create only registered types, so this has to come before the framework loads
    // its data.
    DataAssetTypes::Register<OrderProbe>("OrderProbe");
    OrderProbe::journal.clear();
    TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkOrder");
    for (int i = 0; i < 20 && !framework->IsLoaded(); ++i) Frames(1);
    ASSERT_EQ(OrderProbe::journal.size(), 2u);
    // Start is frame 1; each load completes a frame after it was requested.
    EXPECT_EQ(OrderProbe::journal[0], "first@2 no clock");
    // The second asset is requested once the first has finished, so its Init falls one frame
    // later, at 3 instead of 2.
    EXPECT_EQ(OrderProbe::journal[1], "second@3 no clock");
}

TEST_F(FrameworkTest, CreateReplacesTheRunningFrameworkAndOnlyTheNewOneReports) {
    TarnGameFramework* first = TarnGameFramework::Create("Prefab/FrameworkNoData");
    Reports firstReports;
    firstReports.Listen(first);
    // A raw pointer could not tell that the node is gone; the Ref turns false when it is
    // destroyed.
    engine::Ref<engine::Node> firstNode = first->GetNode();
    // The request goes out during this step and is still outstanding when the second framework is
    // created.
    Frames(1);  // the first is waiting for the time service

    TarnGameFramework* second = TarnGameFramework::Create("Prefab/FrameworkNoData");
    Reports secondReports;
    secondReports.Listen(second);
    EXPECT_EQ(TarnGameFramework::Instance(), second);
    for (int i = 0; i < 20 && !second->IsLoaded(); ++i) Frames(1);
    EXPECT_FALSE(firstNode) << "the old framework node is destroyed";
    EXPECT_TRUE(firstReports.received.empty());
    EXPECT_EQ(secondReports.received.size(), 1u);
    // The old clock's end must not clear the instance that the new clock has set.
    EXPECT_EQ(TimeManager::Instance(), second->GetNode()->GetComponent<TimeManager>());

    // The prefab exists but carries no framework component, so Create logs an error and hands back
    // null.
    EXPECT_EQ(TarnGameFramework::Create("Prefab/NotAFramework"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("has no TarnGameFramework", engine::LogLevel::Error));
}

TEST_F(FrameworkTest, LaunchCounterAndRateUsPopup) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t after;
        bool allowed;
    };
    // Positive counters go up by one per start, an absent one counts as a first start, and 15
    // allows the popup. Zero and negative values stay as they are, so they never grow into
    // permission.
    const Case cases[] = {{std::nullopt, 1, false}, {1, 2, false}, {14, 15, true}, {-1, -1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        engine::Preferences::DeleteAll();
        // Stored before Create, so that the start-up finds it; DeleteAll has removed what the
        // previous case wrote.
        if (c.stored) engine::Preferences::SetInt(TarnGameFramework::KEY_ALLOW_RATE_US, *c.stored);
        TarnGameFramework* framework = TarnGameFramework::Create("Prefab/FrameworkNoData");
        engine.StepFrames(1);
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(framework->rateUsFlag, c.after) << label;
        // The default of 99 is no expected value, so a key that was never written cannot pass.
        EXPECT_EQ(engine::Preferences::GetInt("allow_rate_us", 99), c.after) << label;
        EXPECT_EQ(framework->AllowRateUsPopup(), c.allowed) << label;
    }
    TarnGameFramework* framework = TarnGameFramework::Instance();
    // Allowing writes the threshold 15 and refusing writes -1, which, as the table shows, later
    // starts leave alone.
    framework->SetAllowRateUsPopup(true);
    EXPECT_TRUE(framework->AllowRateUsPopup());
    EXPECT_EQ(engine::Preferences::GetInt("allow_rate_us"), 15);
    framework->SetAllowRateUsPopup(false);
    EXPECT_FALSE(framework->AllowRateUsPopup());
    EXPECT_EQ(engine::Preferences::GetInt("allow_rate_us"), -1);
}

// Uses no fixture, because the fixture's engine is set up on test content and this one has to read
// the real assets directory.
TEST(ShippedFramework, TemplateAndDataAssetRead) {
    RegisterFrameworkComponents();
    RegisterFrameworkDataAssets();
    engine::EngineConfig config;
    config.assetsDir = BOWSTAND_ASSETS;
    engine::Engine engine{config};
    InstallDataAssetLoader(engine::InstallResources(engine));
    // The cast gives null both when nothing was loaded and when the asset has another type, so a
    // single check covers both.
    auto data = std::dynamic_pointer_cast<TarnGameData>(
        engine::Resources::Get().Load<TarnScriptableObject>("Data/TarnGameData"));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->claimTimerArray.empty());
    EXPECT_FALSE(data->pluginManagerConfig.developerEmail.empty());

    auto framework = engine::Resources::Get().Load<engine::NodeTemplate>("Prefab/Framework");
    ASSERT_NE(framework, nullptr);
    // No frame is stepped, so the component's Start does not run and no request leaves; only the
    // values read from the template are examined.
    engine::Node* node = engine::Instantiate(*framework);
    auto* component = node->GetComponent<TarnGameFramework>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->gameDataToLoad,
              (std::vector<std::string>{"Data/TarnGameData", "Data/StrategyGameData", "Data/ArcheryGameData"}));
    // The .invalid domain is reserved and never resolves, so the address in the template cannot
    // reach a real host.
    EXPECT_NE(component->timeUrl.find(".invalid/times.php"), std::string::npos);
}
