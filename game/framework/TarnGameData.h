#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/TarnScriptableObject.h"
#include "game/framework/ClaimTimerObject.h"
#include "game/framework/FontConfig.h"
#include "game/framework/ParticleObject.h"
#include "game/framework/PluginManagerConfig.h"
#include "game/framework/SceneTransitionConfig.h"
#include "game/framework/UIConfig.h"

namespace TarnGame {

// The framework's own data asset: the tables its services read. The values are
// content (Resources/Data/TarnGameData.json, "type": "TarnGameData").
class TarnGameData : public TarnScriptableObject {
public:
    ~TarnGameData() override;

    // The asset whose Init ran last; empty until then and once that asset is gone.
    static TarnGameData* Instance() { return instance_; }
    // Counts the Init calls, so that readers of the tables can tell a newly loaded asset.
    static std::uint64_t Generation() { return generation_; }

    void Init() override {
        instance_ = this;
        ++generation_;
    }
    void Read(const nlohmann::json& root, const std::string& file) override;

    std::vector<ParticleObject> particleObjectArray;
    std::vector<ClaimTimerObject> claimTimerArray;
    SceneTransitionConfig sceneTransitionConfig;
    PluginManagerConfig pluginManagerConfig;
    std::vector<UIConfig> uiConfig;
    FontConfig fontConfig;
    // Resource paths of the audio clips; a clip's name is the last part of its path.
    std::vector<std::string> toneAudioClipList;
    std::vector<std::string> musicAudioClipList;

private:
    static inline TarnGameData* instance_ = nullptr;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace TarnGame
