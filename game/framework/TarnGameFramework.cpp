/*
 * Creates the game's long-lived node and brings up its services in a fixed order. Awake claims the
 * static instance, and Start launches the StartUp sequence and counts the launch. StartUp loads
 * the data assets one by one, adds the TimeManager, gives it a start timestamp, adds the other
 * services and, at the end of that frame, raises loadEvent. A data asset or a time service that
 * fails is logged and does not stop the sequence.
 */
#include "game/framework/TarnGameFramework.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "game/data/TarnScriptableObject.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/LocalClock.h"
#include "game/framework/TimeManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/PluginManager.h"
#include "game/services/SMSceneManager.h"

namespace TarnGame {

// loaded_ and the list of failures also start afresh, so a copy reports as loaded only after a
// StartUp of its own.
TarnGameFramework::TarnGameFramework(const TarnGameFramework& other)
    : engine::ComponentT<TarnGameFramework>(other),
      timeUrl(other.timeUrl),
      rateUsFlag(other.rateUsFlag),
      progress(other.progress),
      gameDataToLoad(other.gameDataToLoad),
      settings(other.settings) {}

TarnGameFramework::~TarnGameFramework() {
    if (instance_ == this) instance_ = nullptr;
}

TarnGameFramework* TarnGameFramework::Create(std::string_view path) {
    if (instance_) {
        // The old node goes at the end of the frame; it must not report before then.
        instance_->StopAllSequences();
        instance_->loadEvent.Clear();
        engine::Node::Destroy(instance_->GetNode());
        // Cleared now and not when the node goes, so that a template that cannot be made leaves
        // Instance() null and not pointing at the dying framework.
        instance_ = nullptr;
    }
    engine::Node* node = engine::Instantiate(path);
    if (!node) return nullptr;
    node->DontDestroyOnLoad();
    auto* framework = node->GetComponent<TarnGameFramework>();
    if (!framework) {
        engine::Log::Error("the template " + std::string(path) + " has no TarnGameFramework");
        engine::Node::Destroy(node);
        return nullptr;
    }
    created.Invoke(*framework);
    return framework;
}

void TarnGameFramework::Awake() {
    instance_ = this;
    GetNode()->DontDestroyOnLoad();
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void TarnGameFramework::Start() {
    StartSequence(StartUp());
    UpdateLaunchCounter();
}

void TarnGameFramework::OnDestroy() {
    // After a replacement the old node is destroyed only at the end of the frame, when the new
    // framework may already hold instance_; the check keeps that pointer.
    if (instance_ == this) instance_ = nullptr;
}

void TarnGameFramework::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    // The current value goes in as the fallback, so a field the template omits keeps its default.
    timeUrl = reader.Get<std::string>(fields, "timeUrl", timeUrl);
    gameDataToLoad = reader.Get<std::vector<std::string>>(fields, "gameDataToLoad", gameDataToLoad);
    settings.storeHost = reader.Get<std::string>(fields, "storeHost", settings.storeHost);
    settings.applicationId = reader.Get<std::string>(fields, "applicationId", settings.applicationId);
    settings.productName = reader.Get<std::string>(fields, "productName", settings.productName);
}

void TarnGameFramework::UpdateLaunchCounter() {
    // The first launch stores 1 and each later one adds 1, so the fifteenth reaches 15 and
    // AllowRateUsPopup, which asks for more than 14, turns true. A framework that replaces another
    // counts again in its own Start.
    if (!engine::Preferences::HasKey(KEY_ALLOW_RATE_US)) {
        rateUsFlag = 1;
        engine::Preferences::SetInt(KEY_ALLOW_RATE_US, rateUsFlag);
        return;
    }
    rateUsFlag = engine::Preferences::GetInt(KEY_ALLOW_RATE_US);
    // Once the popup has been turned off (-1) the counter stays put.
    if (rateUsFlag > 0) {
        ++rateUsFlag;
        engine::Preferences::SetInt(KEY_ALLOW_RATE_US, rateUsFlag);
    }
}

void TarnGameFramework::SetAllowRateUsPopup(bool allow) {
    // 15 is the lowest value that passes the "more than 14" test, so the popup is allowed at once;
    // -1 also stops the count in UpdateLaunchCounter.
    rateUsFlag = allow ? 15 : -1;
    engine::Preferences::SetInt(KEY_ALLOW_RATE_US, rateUsFlag);
}

void TarnGameFramework::WriteAllowRateUsPopup(bool allow) {
    if (instance_) {
        instance_->SetAllowRateUsPopup(allow);
    } else {
        // These values must match those in SetAllowRateUsPopup, because the next framework's Start
        // reads them back: a stored 15 becomes 16, and -1 stays.
        engine::Preferences::SetInt(KEY_ALLOW_RATE_US, allow ? 15 : -1);
    }
}

engine::Sequence TarnGameFramework::StartUp() {
    co_await LoadGameData();
    engine::Resources::Get().UnloadUnused();
    // This must come before the timestamp is taken: TakeStartTimestamp looks for the TimeManager
    // on this node and drops the result when there is none.
    GetNode()->AddComponent<TimeManager>();
    co_await TakeStartTimestamp();
    // Added only now, so the services find the data assets initialised and the start time set.
    AddServices();
    co_await engine::EndOfFrame();
    // Set before the event, so a listener that asks IsLoaded gets true.
    loaded_ = true;
    if (!loadEvent.Empty()) {
        loadEvent.Invoke(LoadEvenetType::SUCCESS);
        engine::Log::Info("SUCCESS");
    }
}

// One asset at a time: an asset's Init may rely on every asset listed before it.
// A path that yields no asset, or whose Init fails, is logged and skipped.
engine::Sequence TarnGameFramework::LoadGameData() {
    // The sequence pauses between assets, so it walks a copy; a change to gameDataToLoad meanwhile
    // cannot disturb the loop.
    const std::vector<std::string> paths = gameDataToLoad;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::shared_ptr<engine::LoadRequest> request = engine::Resources::Get().LoadAsync<TarnScriptableObject>(paths[i]);
        // The condition holds a plain pointer: GCC 12 may destroy a co_await temporary twice.
        const engine::LoadRequest* pending = request.get();
        // The plain pointer stays valid because `request`, a local of the suspended sequence, owns
        // the object during the wait.
        co_await engine::WaitUntil{[pending] { return pending->isDone; }};
        InitGameData(paths[i], request->asset);
    }
}

void TarnGameFramework::InitGameData(const std::string& path, const std::shared_ptr<engine::Asset>& loaded) {
    // The cast gives null both for a load without a result and for an asset of another kind, so
    // one test covers the two.
    auto asset = std::dynamic_pointer_cast<TarnScriptableObject>(loaded);
    if (!asset) {
        dataFailures_.push_back("game data " + path + " yields no data asset; skipped");
        engine::Log::Error(dataFailures_.back());
        return;
    }
    try {
        asset->Init();
    } catch (const std::exception& e) {
        dataFailures_.push_back("game data " + path + " failed to initialise: " + e.what());
        engine::Log::Error(dataFailures_.back());
        return;
    }
    // Reached only after Init succeeded, so LoadedData holds initialised assets alone, in the
    // order of their paths.
    loadedData_.push_back(std::move(asset));
}

// The time service answers the current time as decimal seconds. Any failure, an
// empty answer or one that is not an int32 leaves the local clock's time.
engine::Sequence TarnGameFramework::TakeStartTimestamp() {
    std::int32_t timestamp = 0;
    std::optional<std::int32_t> answered;
    if (engine::Engine::Current().GetModule<engine::HttpModule>()) {
        std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(timeUrl, kTimeRequestSeconds);
        const engine::HttpRequest* pending = request.get();
        // The wait has no limit of its own; it ends only when the request reports done, and the 10
        // seconds are handed to Get above.
        co_await engine::WaitUntil{[pending] { return pending->IsDone(); }};
        if (!request->Error().empty()) {
            engine::Log::Warning("the time service at " + timeUrl + " did not answer (" + request->Error() +
                                 "); using the local clock");
        } else if (request->Body().empty()) {
            engine::Log::Warning("the time service at " + timeUrl + " answered nothing; using the local clock");
        } else {
            answered = LocalClock::ParseTimestamp(request->Body());
            if (!answered) engine::Log::Warning("the time service's answer is not a timestamp; using the local clock");
        }
    } else {
        engine::Log::Warning("no HTTP client; the start timestamp comes from the local clock");
    }
    // The local clock is read here, after any wait, so the fallback is the time now and not the
    // time the request was sent.
    timestamp = answered ? *answered : LocalClock::Now();
    if (TimeManager* clock = GetNode()->GetComponent<TimeManager>()) clock->SetTimeStamp(timestamp);
}

void TarnGameFramework::AddServices() {
    engine::Node* node = GetNode();
    // The services share the framework's node, so they go with it when Create replaces the
    // framework.
    node->AddComponent<AudioManager>();
    node->AddComponent<ParticleManager>();
    node->AddComponent<ClaimTimerHelper>();
    node->AddComponent<SMSceneManager>();
    node->AddComponent<PluginManager>();
}

}  // namespace TarnGame
