/*
 * Simulates an advert network: units are loaded after a delay, shown once, and must then be loaded
 * again. Load starts a timed sequence that marks the unit ready or failed, and Show spends the
 * ready mark and either opens an AdOverlay or reports completion itself. Both ways end in
 * OverlayClosed, which frees the screen for the next advert. The flags per unit live in units_,
 * while showing_ holds the one advert on screen. InitializeSdk must have finished before a load
 * can succeed, and it needs a key set first.
 */
#include "game/sdk/AdsSdk.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "game/sdk/AdOverlay.h"

namespace TarnGame {
namespace {

const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

void Note(AdKind kind, const std::string& unitId, const std::string& what) {
    engine::Log::Debug(std::string("[OfflineAds] ") + KindName(kind) + " " + unitId + ": " + what);
}

// A missing or null field gives the fallback. A value of the wrong type becomes a ContentError
// that names the file and the key, such as "ads.loadSeconds".
template <class T>
T Field(const nlohmann::json& section, const char* key, T fallback, const std::string& file) {
    const auto found = section.find(key);
    if (found == section.end() || found->is_null()) return fallback;
    try {
        return found->get<T>();
    } catch (const std::exception&) {
        throw engine::ContentError(file + ": ads." + key + ": has the wrong type");
    }
}

}  // namespace

// Negative times and counts are raised to 0, while an unknown presentation is refused instead of
// being replaced by a default.
AdsSdkSettings AdsSdkSettings::FromJson(const nlohmann::json& section, const std::string& file) {
    AdsSdkSettings s;
    s.initSeconds = std::max(0.0f, Field(section, "initSeconds", s.initSeconds, file));
    s.loadSeconds = std::max(0.0f, Field(section, "loadSeconds", s.loadSeconds, file));
    s.failFirstLoads = std::max(0, Field(section, "failFirstLoads", s.failFirstLoads, file));
    s.noFillUnits = Field(section, "noFillUnits", s.noFillUnits, file);
    s.rewardedSeconds = std::max(0.0f, Field(section, "rewardedSeconds", s.rewardedSeconds, file));
    s.interstitialCloseSeconds = std::max(0.0f, Field(section, "interstitialCloseSeconds", s.interstitialCloseSeconds, file));
    s.overlayTemplate = Field(section, "overlayTemplate", s.overlayTemplate, file);
    const std::string presentation = Field<std::string>(section, "presentation", "auto", file);
    if (presentation == "auto") s.presentation = AdPresentation::Auto;
    else if (presentation == "overlay") s.presentation = AdPresentation::Overlay;
    else if (presentation == "instant") s.presentation = AdPresentation::Instant;
    else throw engine::ContentError(file + ": ads.presentation: '" + presentation + "' is not auto, overlay or instant");
    return s;
}

// The comparison matters when a copy exists: its end must not unregister the component that
// instance_ points to.
AdsSdk::~AdsSdk() {
    if (instance_ == this) instance_ = nullptr;
}

AdsSdk& AdsSdk::Instance() {
    // Awake sets instance_, so it has to run within AddComponent for the next line to have an
    // object to return.
    if (!instance_) SdkHostNode()->AddComponent<AdsSdk>();
    return *instance_;
}

void AdsSdk::Awake() {
    instance_ = this;
    try {
        // FromJson builds a separate object and throws before the assignment, so one bad field
        // leaves all the settings as they were, not half of them replaced.
        settings = AdsSdkSettings::FromJson(SdkSettingsSection("ads"), "Sdk/OfflineSdk");
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string(e.what()) + "; the advert stand-in keeps its defaults");
    }
}

void AdsSdk::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AdsSdk::Update() { callbacks_.Run(); }

// Calls may repeat. One made during the wait is covered by the event already on its way, and one
// made after it posts the event again, so a late caller still gets its answer.
void AdsSdk::InitializeSdk() {
    if (sdkKey_.empty()) {
        engine::Log::Error("[OfflineAds] no SDK key is set; the SDK is not initialised");
        return;
    }
    if (initialized_) {
        callbacks_.Post([this] { OnSdkInitializedEvent.Invoke(); });
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    StartSequence(InitializeAfterDelay());
}

engine::Sequence AdsSdk::InitializeAfterDelay() {
    co_await engine::WaitRealSeconds(settings.initSeconds);
    // Both flags change before the event, so a listener can load adverts straight from it.
    initializing_ = false;
    initialized_ = true;
    engine::Log::Info("[OfflineAds] SDK initialised");
    OnSdkInitializedEvent.Invoke();
}

// Uses find instead of the index operator, so asking about an unknown unit adds no entry.
bool AdsSdk::IsReady(AdKind kind, const std::string& unitId) const {
    const auto found = units_.find({kind, unitId});
    return found != units_.end() && found->second.ready;
}

// Counts loads that have run to their end, filled or not. A request still waiting, or one ignored
// because the unit was busy or ready, adds nothing.
std::int32_t AdsSdk::LoadAttempts(AdKind kind, const std::string& unitId) const {
    const auto found = units_.find({kind, unitId});
    return found == units_.end() ? 0 : found->second.attempts;
}

void AdsSdk::PostLoadFailed(AdKind kind, const std::string& unitId, std::int32_t code) {
    // The unit id is captured by copy because the caller's string may be gone when the callback
    // runs.
    callbacks_.Post([this, kind, unitId, code] {
        if (kind == AdKind::Rewarded) OnRewardedAdLoadFailedEvent.Invoke(unitId, code);
        else OnInterstitialLoadFailedEvent.Invoke(unitId, code);
    });
}

void AdsSdk::PostDisplayFailed(AdKind kind, const std::string& unitId, std::int32_t code) {
    Note(kind, unitId, "failed to display (" + std::to_string(code) + ")");
    callbacks_.Post([this, kind, unitId, code] {
        if (kind == AdKind::Rewarded) OnRewardedAdFailedToDisplayEvent.Invoke(unitId, code);
        else OnInterstitialAdFailedToDisplayEvent.Invoke(unitId, code);
    });
}

void AdsSdk::Load(AdKind kind, const std::string& unitId) {
    if (!initialized_ || unitId.empty()) {
        PostLoadFailed(kind, unitId, kErrorNotInitialized);
        return;
    }
    // The first load of a unit creates its entry here. The kind is part of the key, so one id used
    // for both kinds has two separate states.
    Unit& unit = units_[{kind, unitId}];
    // A unit that is loading or loaded keeps what it has, as the real SDK does.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    StartSequence(LoadAfterDelay(kind, unitId));
}

// The current load is already counted in attempts: with failFirstLoads at 2, attempts 1 and 2 fail
// and the third fills. A unit in noFillUnits fails however often it is tried.
bool AdsSdk::Fills(const Unit& unit, const std::string& unitId) const {
    if (std::find(settings.noFillUnits.begin(), settings.noFillUnits.end(), unitId) != settings.noFillUnits.end())
        return false;
    return unit.attempts > settings.failFirstLoads;
}

// Takes the id by value because the sequence outlives the call that started it; a reference could
// dangle after the wait.
engine::Sequence AdsSdk::LoadAfterDelay(AdKind kind, std::string unitId) {
    co_await engine::WaitRealSeconds(settings.loadSeconds);
    Unit& unit = units_[{kind, unitId}];
    // Cleared before any event goes out, so a listener that retries from the failure event starts
    // a new load. With the flag still set, Load would ignore it.
    unit.loading = false;
    ++unit.attempts;
    if (!Fills(unit, unitId)) {
        Note(kind, unitId, "no fill");
        if (kind == AdKind::Rewarded) OnRewardedAdLoadFailedEvent.Invoke(unitId, kErrorNoFill);
        else OnInterstitialLoadFailedEvent.Invoke(unitId, kErrorNoFill);
        co_return;
    }
    unit.ready = true;
    Note(kind, unitId, "loaded");
    if (kind == AdKind::Rewarded) OnRewardedAdLoadedEvent.Invoke(unitId);
    else OnInterstitialLoadedEvent.Invoke(unitId);
}

bool AdsSdk::UseOverlay() const {
    if (settings.presentation == AdPresentation::Auto) return !engine::Application::IsHeadless();
    return settings.presentation == AdPresentation::Overlay;
}

// Both refusals carry kErrorNotReady. When another advert is on screen, the refused unit keeps its
// ready mark and can be shown later without a new load.
void AdsSdk::Show(AdKind kind, const std::string& unitId) {
    if (!IsReady(kind, unitId)) {
        PostDisplayFailed(kind, unitId, kErrorNotReady);
        return;
    }
    if (IsShowing()) {
        PostDisplayFailed(kind, unitId, kErrorNotReady);
        return;
    }
    // The load is spent here, before the advert plays, so a listener can already load the next one
    // while this one is on screen.
    units_[{kind, unitId}].ready = false;
    // Has to be set before either branch below, because completing at once clears it again; set
    // afterwards, IsShowing would stay true and block later adverts.
    showing_ = unitId;
    Note(kind, unitId, "shown");
    if (kind == AdKind::Rewarded) callbacks_.Post([this, unitId] { OnRewardedAdDisplayedEvent.Invoke(unitId); });
    if (!UseOverlay()) {
        CompleteAtOnce(kind, unitId);
    } else if (!OpenOverlay(kind, unitId)) {
        // No overlay exists to report its closing, so the mark is cleared here; otherwise each
        // later Show would be refused.
        showing_.clear();
        PostDisplayFailed(kind, unitId, kErrorNoOverlay);
    }
}

// Makes the same reports in the same order as an overlay watched to its end, so listeners need no
// separate path.
void AdsSdk::CompleteAtOnce(AdKind kind, const std::string& unitId) {
    if (kind == AdKind::Rewarded) OverlayCompleted(kind, unitId);
    OverlayClosed(kind, unitId);
}

// A template that cannot be created and one without an AdOverlay end the same way: false is
// returned, and a node that was created is destroyed first.
bool AdsSdk::OpenOverlay(AdKind kind, const std::string& unitId) {
    engine::Node* node = nullptr;
    try {
        node = engine::Instantiate(settings.overlayTemplate, GetNode());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OfflineAds] ") + e.what());
    }
    AdOverlay* overlay = node ? node->GetComponent<AdOverlay>() : nullptr;
    if (!overlay) {
        engine::Log::Error("[OfflineAds] the advert template " + settings.overlayTemplate + " has no AdOverlay");
        if (node) engine::Node::Destroy(node);
        return false;
    }
    overlay_ = node;
    overlay->Begin(kind, unitId, kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialCloseSeconds);
    return true;
}

// The reward is the default AdReward, an amount of 1. showing_ stays set, since the advert remains
// on screen until it is closed.
void AdsSdk::OverlayCompleted(AdKind kind, const std::string& unitId) {
    if (kind != AdKind::Rewarded) return;
    Note(kind, unitId, "reward earned");
    callbacks_.Post([this, unitId] { OnRewardedAdReceivedRewardEvent.Invoke(unitId, AdReward{}); });
}

// There is no click event for interstitials, so their clicks end here.
void AdsSdk::OverlayClicked(AdKind kind, const std::string& unitId) {
    if (kind == AdKind::Rewarded) callbacks_.Post([this, unitId] { OnRewardedAdClickedEvent.Invoke(unitId); });
}

// The state is cleared at once but the event is posted, so a listener of the hidden event finds
// IsShowing false and can show another advert, unless one was shown in between.
void AdsSdk::OverlayClosed(AdKind kind, const std::string& unitId) {
    showing_.clear();
    overlay_.Reset();
    Note(kind, unitId, "hidden");
    callbacks_.Post([this, kind, unitId] {
        if (kind == AdKind::Rewarded) OnRewardedAdHiddenEvent.Invoke(unitId);
        else OnInterstitialHiddenEvent.Invoke(unitId);
    });
}

}  // namespace TarnGame
