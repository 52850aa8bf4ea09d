#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/framework/Direction.h"
#include "game/framework/HeldAssets.h"
#include "game/services/BackgroundObjects.h"
#include "game/services/RandomParticleObject.h"

namespace engine {
class Node;
}

namespace TarnGame {

// Drives one battle background: lays its ground, sets its drifting decorations
// going, recycles the tiles of its looping layers, slides and scales its layers
// with the camera (parallax), keeps its sky at the camera, scatters its ambient
// effects and flashes its lightning.
class BackGroundManager : public engine::ComponentT<BackGroundManager> {
public:
    static constexpr float kLayerScaleFactor = 1.3f;
    static constexpr float kLayerShiftFactor = 100.0f;
    static constexpr float kLightningOn = 0.5f;

    BackGroundManager() = default;
    // A copy is not published.
    BackGroundManager(const BackGroundManager& other) : engine::ComponentT<BackGroundManager>(other) {}
    ~BackGroundManager() override;

    // The background on screen: the one enabled last.
    static BackGroundManager* Instance() { return instance_; }

    // Called by the camera every frame: `rate` is its zoom fraction (0 closest, 1
    // widest), `positionx` its world x, `moveDirection` the way it last moved.
    void LayerScaleAndMove(float rate, float positionx, Direction moveDirection);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fields: backgroundColor, tiledGroundObjectList, movingObjectList,
    // layerScaleObjectList, randomParticleObjectList, loopBackgroundConfig,
    // moveWithCameraObject, lightEffects. A node path that names nothing is
    // reported when the background starts, and that piece stays out.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<TiledGroundObject> tiledGroundObjectList;
    std::vector<MovingObject> movingObjectList;
    std::vector<LayerScaleObject> layerScaleObjectList;
    std::vector<RandomParticleObject> randomParticleObjectList;
    LoopBackgroundConfig loopBackgroundConfig;
    MoveWithCameraObject moveWithCameraObject;
    std::vector<engine::Ref<engine::Node>> lightEffects;
    glm::vec2 screenLimit{0.0f};

private:
    void SoftNodeRef(engine::TemplateReader& reader, engine::Ref<engine::Node>& field, const nlohmann::json& fields,
                     const char* key);
    void SoftNodeRefs(engine::TemplateReader& reader, std::vector<engine::Ref<engine::Node>>& field,
                      const nlohmann::json& fields, const char* key);
    void SetLights(bool on);
    engine::Sequence Lightning();

    std::string templateFile_;
    // The ground cells and decorations, with their sprites.
    HeldAssets templates_;
    // Content faults found while reading, logged when the background wakes.
    std::vector<std::string> missing_;
    static inline BackGroundManager* instance_ = nullptr;
};

}  // namespace TarnGame
