#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/framework/Direction.h"
#include "game/services/CameraConfigs.h"
#include "game/services/CameraMode.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace TarnGame {

class TarnEventArgs;

// The battle camera's controller, on the main camera's node. It keeps its target
// inside a band of the screen while its centre stays inside a world area, or
// glides after a point ahead of the target, shakes, and zooms onto a fight. Every
// frame, paused or not, it tells the background how far it is zoomed and where
// it stands.
class CameraMove : public engine::ComponentT<CameraMove> {
public:
    static constexpr float kAreaCameraZ = -10.0f;
    static constexpr float kSceneZoomLerp = 0.2f;
    // A missing target is reported at most this often (seconds of real time).
    static constexpr float kWarningInterval = 1.0f;

    CameraMove() = default;
    // A copy is not published.
    CameraMove(const CameraMove& other) : engine::ComponentT<CameraMove>(other) {}
    ~CameraMove() override;

    static CameraMove* Instance() { return instance_; }

    void SetCameraMode(TarnGame::CameraMode mode, engine::Node* target = nullptr);
    void PauseMove() { pause = true; }
    void UnPauseMove() { pause = false; }
    void SetCameraSmallShake();
    void setCameraBigShake();
    void SetSceneZoom(glm::vec3 player, glm::vec3 opponent);
    void SetOrthSize(float size);

    TarnGame::CameraMode CameraMode() const { return cameraMode; }
    glm::vec2 ScreenLimitation() const { return screenLimitation; }
    float ScreenWidthInWorld() const { return screenWidthInWorld; }
    float ScreenHeightInWorld() const { return screenHeightInWorld; }
    float GoldDividingLine() const { return goldDividingLine; }
    bool Paused() const { return pause; }
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    // The area record the current game mode uses.
    FollowTarget_AreaConfig& AreaConfig();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fields: moveToPlayerConfig, followTarget_AreaConfig (a list: main mission,
    // endless), smallCameraShakeConfig, bigCameraShakeConfig, zoomConfig.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    bool pause = false;
    TarnGame::CameraMode cameraMode = TarnGame::CameraMode::None;
    glm::vec2 screenLimitation{0.0f};
    engine::Ref<engine::Node> targetTransform;
    engine::Ref<engine::Node> opponentTransform;
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 targetScreenPosition{0.0f};
    float leftDelta = 0.0f, rightDelta = 0.0f, upDelta = 0.0f, downDelta = 0.0f;
    float positionCache = 0.0f;
    engine::Ref<engine::Camera> mainCamera;
    float cameraPositionZ = 0.0f;
    float orthSize = 0.0f;
    float orthFractor = 0.0f;
    glm::vec3 shakeStartPosition{0.0f};
    float shakeTime = 0.0f;
    glm::vec3 shakeShift{0.0f};
    CameraShakeConfig cameraShakeConfig;
    float screenWidthInWorld = 0.0f, screenHeightInWorld = 0.0f;
    float goldDividingLine = 1.5f;
    FollowTarget_AreaConfig followTarget_AreaConfig[2];
    CameraMoveToPlayerConfig moveToPlayerConfig;
    CameraShakeConfig smallCameraShakeConfig, bigCameraShakeConfig;
    ZoomConfig zoomConfig;

private:
    void PrepareArea(engine::Node* target);
    void FollowPoint();
    void FollowArea();
    void ShakeStep();
    void ZoomStep();
    void ReportToBackground();
    void PlayShake(const CameraShakeConfig& config);
    void OnBloodChanged(engine::Object* sender, const TarnEventArgs& args);
    engine::Sequence ShakeSequence();
    engine::Sequence ZoomTimer();

    engine::SequenceId shakeSequence_ = 0;
    engine::SequenceId zoomTimer_ = 0;
    // What the camera went back to after a shake, and where it stood when the shake began.
    TarnGame::CameraMode modeBeforeShake_ = TarnGame::CameraMode::None;
    double lastWarning_ = -1e9;
    float reportedX_ = 0.0f;
    Direction reportedDirection_ = Direction::Right;
    static inline CameraMove* instance_ = nullptr;
};

}  // namespace TarnGame
