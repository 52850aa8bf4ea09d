#pragma once
// The purse and settings screens on the shipped content: the framework's clock,
// claim timers, audio and advert bridge on a framework node, a scene with a UI root
// (the mode choice, whose screen stays below the ones a test opens), and clicks on
// screen paths as a player makes them.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Node.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/framework/ClaimTimerHelper.h"
#include "game/framework/TarnGameData.h"
#include "game/framework/TimeManager.h"
#include "game/sdk/AdsSdk.h"
#include "game/services/AudioManager.h"
#include "game/services/PluginManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/UIManager.h"
#include "tests/game/screens/ScreenFixture.h"

namespace battletest {

// The framework's services the home screens lean on (its clock at `now`, audio, claim
// timers, the advert bridge) on a node that outlives scene changes; gives the clock.
inline TarnGame::TimeManager* AddFrameworkServices(std::int32_t now) {
    engine::Node* node = engine::Node::Create("Framework");
    node->DontDestroyOnLoad();
    auto* clock = node->AddComponent<TarnGame::TimeManager>();
    clock->SetTimeStamp(now);
    node->AddComponent<TarnGame::AudioManager>();
    node->AddComponent<TarnGame::ClaimTimerHelper>();
    node->AddComponent<TarnGame::PluginManager>();
    return clock;
}

class PurseTest : public ScreenTest {
protected:
    static constexpr std::int32_t kStart = 1'700'000'000;

    PurseTest() : framework_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        if (framework_) framework_->Init();
        clock = AddFrameworkServices(kStart);
        engine.Scenes().LoadScene("ModeChoice");
        engine.StepFrames(2);
    }

    static bool Shown(const std::string& path) {
        engine::Node* node = Ui(path);
        return node && node->ActiveInHierarchy();
    }
    static std::string Key(const char* key) { return TarnGame::LTLocalization::GetText(key); }
    static TarnGame::StrategyGameProfile& Profile() { return Data().profile; }
    // The profile as its save file holds it.
    static TarnGame::StrategyGameProfile Saved() {
        TarnGame::StrategyGameProfile saved;
        saved.id = Profile().id;
        saved.Init();
        return saved;
    }
    // Lays a template under the UI root, in front of the screens.
    template <class T>
    T* Place(const char* resourcePath) {
        engine::Node* node = engine::Instantiate(resourcePath, TarnGame::UIManager::Instance().Canvas());
        EXPECT_NE(node, nullptr) << resourcePath;
        return node ? node->GetComponent<T>() : nullptr;
    }
    int ClicksHeard() const {
        int heard = 0;
        for (const auto& sound : engine::Audio::Get().Played())
            if (sound.clip == "UI_Click") ++heard;
        return heard;
    }
    // Frames until `done`, at most `frames` of them.
    bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) engine.StepFrames(1);
        return done();
    }
    // Until the advert stand-in has a video loaded.
    void AdvertLoaded() {
        ASSERT_TRUE(Until([] { return TarnGame::PluginManager::Instance()->IsRewardedAdsReady(); })) << AllErrors();
    }

    TarnGame::TimeManager* clock = nullptr;

private:
    std::shared_ptr<TarnGame::TarnScriptableObject> framework_;
};

}  // namespace battletest
