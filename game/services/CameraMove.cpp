/*
 * Runs the battle camera as a set of modes: SetCameraMode and the zoom and shake calls store a
 * target, a goal size and timings, and LateUpdate takes one step of the current mode per frame.
 * Shakes and timed zooms pair that step with a sequence that waits and then hands the camera back
 * to following. Awake must come first, as it caches the camera and the screen measures the other
 * methods use. Update separately reports zoom, position and direction of travel to the background.
 */
#include "game/services/CameraMove.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/Direction.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"
#include "game/services/BackGroundManager.h"

namespace TarnGame {

namespace {

// One step of the per-frame glide: the approach rate depends on the frame rate.
float Lerp(float value, float goal, float t) { return value + (goal - value) * std::clamp(t, 0.0f, 1.0f); }
// The clamp means a rate above 1 lands on the goal and cannot overshoot. At 0.2 a gap of 10
// shrinks to 8, then to 6.4.
glm::vec3 Lerp(const glm::vec3& value, const glm::vec3& goal, float t) {
    return value + (goal - value) * std::clamp(t, 0.0f, 1.0f);
}

// Without a StrategyGameData instance this is false, so the main mission's area record applies.
bool Endless() {
    return StrategyGameData::Instance && StrategyGameData::Instance->currentGameMode == GameMode::Endless;
}

}  // namespace

CameraMove::~CameraMove() {
    // Copies are not published, so destroying one must leave the live controller's pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

void CameraMove::Awake() {
    instance_ = this;
    engine::Node* node = GetNode();
    mainCamera = node->GetComponent<engine::Camera>();
    cameraPositionZ = node->LocalPosition().z;
    reportedX_ = node->Position().x;
    pause = false;
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // Half the screen's height over its width: multiplied by a world width, it gives the
    // orthographic size that shows that width. A 1920 by 1080 screen gives 0.28125.
    orthFractor = static_cast<float>(camera->PixelHeight()) / static_cast<float>(camera->PixelWidth()) * 0.5f;
    screenHeightInWorld = 2.0f * camera->OrthographicSize();
    screenWidthInWorld = screenHeightInWorld * camera->Aspect();
    goldDividingLine = 1.5f;
    const float x = node->Position().x;
    // Half a unit inside the view's side edges as they stand now: a camera at x 0 that sees 16
    // units gets -7.5 and 7.5. Later camera moves do not update it.
    screenLimitation = {x - screenWidthInWorld / 2.0f + 0.5f, x + screenWidthInWorld / 2.0f - 0.5f};
}

void CameraMove::OnEnable() {
    TarnEventManager::Instance().AddListener(TarnEventType::CHANGE_BLOOD,
                                             TarnEventCallback::Of<&CameraMove::OnBloodChanged>(this));
}

void CameraMove::OnDisable() {
    TarnEventManager::Instance().RemoveListener(TarnEventType::CHANGE_BLOOD,
                                                TarnEventCallback::Of<&CameraMove::OnBloodChanged>(this));
}

void CameraMove::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void CameraMove::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    auto record = [&](const char* key, auto& config) {
        if (auto it = fields.find(key); it != fields.end() && it->is_object()) ReadConfig(*it, reader, config);
    };
    record("moveToPlayerConfig", moveToPlayerConfig);
    record("smallCameraShakeConfig", smallCameraShakeConfig);
    record("bigCameraShakeConfig", bigCameraShakeConfig);
    record("zoomConfig", zoomConfig);
    if (auto it = fields.find("followTarget_AreaConfig"); it != fields.end() && !it->is_null()) {
        if (!it->is_array() || it->size() > 2) reader.Fail("field 'followTarget_AreaConfig' must be a list of at most 2");
        // Entry 0 is the main mission and entry 1 endless, as AreaConfig picks them; a list of one
        // leaves the endless record at its defaults.
        for (std::size_t i = 0; i < it->size(); ++i) ReadConfig((*it)[i], reader, followTarget_AreaConfig[i]);
    }
}

void CameraMove::RemapRefs(const engine::RefRemap& remap) {
    remap(targetTransform);
    remap(opponentTransform);
    remap(mainCamera);
}

FollowTarget_AreaConfig& CameraMove::AreaConfig() { return followTarget_AreaConfig[Endless() ? 1 : 0]; }

// Modes ------------------------------------------------------------------------------

void CameraMove::SetCameraMode(TarnGame::CameraMode mode, engine::Node* target) {
    cameraMode = mode;
    switch (mode) {
        case TarnGame::CameraMode::FollowTarget_Point:
            targetTransform = target;
            orthSize = moveToPlayerConfig.orthogMin;
            break;
        case TarnGame::CameraMode::FollowTarget_Area:
            PrepareArea(target);
            break;
        case TarnGame::CameraMode::Shake:
            shakeStartPosition = GetNode()->Position();
            // Taken from cameraShakeConfig, so PlayShake must store the chosen config before this
            // runs. The target argument is ignored here, which keeps targetTransform for the time
            // after the shake.
            shakeTime = cameraShakeConfig.shakeTime;
            break;
        case TarnGame::CameraMode::Zoom:
            targetTransform = target;
            // A timer left from an earlier zoom would end this one too soon.
            if (zoomTimer_) StopSequence(zoomTimer_);
            zoomTimer_ = StartSequence(ZoomTimer());
            break;
        case TarnGame::CameraMode::None:
        case TarnGame::CameraMode::ZoomScene:
            break;
    }
}

// The area and the band's offsets follow the screen's shape, so the field's ends
// stay where they are on any screen.
void CameraMove::PrepareArea(engine::Node* target) {
    engine::Camera* camera = mainCamera.Get();
    const float aspect = camera ? camera->Aspect() : 16.0f / 9.0f;
    const float o = camera ? camera->OrthographicSize() : 0.0f;
    // A reference, so the values below replace the loaded x and width of the current mode's
    // record, while y and height stay. A wider screen sees further to both sides, so the centre's
    // range narrows: in the main mission 16:9 gives x -0.01 and width 20.66, and 2:1 gives 0.83
    // and 19.82.
    FollowTarget_AreaConfig& area = AreaConfig();
    if (Endless()) {
        area.worldArea.x = aspect * 3.795f - 6.56f;
        area.worldArea.width = 29.3f - aspect * 3.78f;
    } else {
        area.worldArea.x = aspect * 3.795f - 6.76f;
        area.worldArea.width = 27.38f - aspect * 3.78f;
    }
    targetTransform = target;
    orthSize = moveToPlayerConfig.orthogMin;
    // Each delta is the distance from a band edge to the screen's centre, in world units. With
    // size 4.5 and aspect 2 the half width is 9, so an edge at 0.2 gives 5.4 and one at 0.4 gives
    // 1.8. They hold for the camera's size at this call, which FollowArea leaves unchanged.
    leftDelta = o * aspect * (1.0f - 2.0f * area.limitArea_XminPercent);
    rightDelta = o * aspect * (1.0f - 2.0f * area.limitArea_XmaxPercent);
    upDelta = o * (1.0f - 2.0f * area.limitArea_YmaxPercent);
    downDelta = o * (1.0f - 2.0f * area.limitArea_YminPercent);
    engine::Node* node = GetNode();
    // Entering this mode places the camera at its starting x at once, with no glide; 16:9 gives
    // about 0.17.
    node->SetPosition({aspect * 3.75f - 6.5f, node->Position().y, kAreaCameraZ});
}

void CameraMove::SetOrthSize(float size) {
    if (cameraMode != TarnGame::CameraMode::FollowTarget_Point) return;
    // The argument is a fraction of orthogMax: with the defaults, 0.9 gives 4.41, while 0.5 gives
    // 2.45 and is raised to 3.9.
    orthSize = std::clamp(moveToPlayerConfig.orthogMax * size, moveToPlayerConfig.orthogMin, moveToPlayerConfig.orthogMax);
}

void CameraMove::SetSceneZoom(glm::vec3 player, glm::vec3 opponent) {
    // Lasts until another mode is set: no timer ends it.
    cameraMode = TarnGame::CameraMode::Zoom;
    const ZoomConfig& z = zoomConfig;
    // The width to show: the gap between the two plus sideLength on both sides. An opponent 6 to
    // the player's right gives 6 + 14 = 20, and the camera's x becomes the player's plus 3, midway
    // between them.
    const float d = std::abs(player.x - opponent.x) + 2.0f * z.sideLength;
    orthSize = d * orthFractor;
    cameraPosition = {player.x + d * 0.5f - z.sideLength,
                      z.positionMin + (orthSize - z.orthogMin) / z.orthogMax * (z.positionMax - z.positionMin),
                      GetNode()->Position().z};
}

// Shakes -----------------------------------------------------------------------------

void CameraMove::SetCameraSmallShake() { PlayShake(smallCameraShakeConfig); }
void CameraMove::setCameraBigShake() { PlayShake(bigCameraShakeConfig); }

void CameraMove::PlayShake(const CameraShakeConfig& config) {
    // Kept from the first shake of a chain; storing Shake here would make ShakeSequence forget
    // that the camera was following an area.
    if (cameraMode != TarnGame::CameraMode::Shake) modeBeforeShake_ = cameraMode;
    cameraShakeConfig = config;
    // The older sequence would otherwise wake during the new shake and end it early.
    if (shakeSequence_) StopSequence(shakeSequence_);
    shakeSequence_ = StartSequence(ShakeSequence());
}

engine::Sequence CameraMove::ShakeSequence() {
    // A shake on top of a shake still ends where the first one began.
    const bool chained = cameraMode == TarnGame::CameraMode::Shake;
    // Must be read before SetCameraMode, which overwrites shakeStartPosition with the already
    // jolted position.
    const glm::vec3 origin = shakeStartPosition;
    SetCameraMode(TarnGame::CameraMode::Shake);
    if (chained) shakeStartPosition = origin;
    // The shake always gets a frame of its own, even one of no time.
    co_await engine::NextFrame();
    // This wait decides when the mode ends; ShakeStep counts its own shakeTime down separately and
    // may stop jolting sooner.
    co_await engine::WaitSeconds(cameraShakeConfig.shakeTime);
    // Cleared first, so a later PlayShake does not try to stop a sequence that has ended.
    shakeSequence_ = 0;
    // Area following resumes where the shake began: re-preparing it would send the
    // camera back to the keep, and following a point would let it leave the field.
    if (modeBeforeShake_ == TarnGame::CameraMode::FollowTarget_Area) {
        GetNode()->SetPosition(shakeStartPosition);
        cameraMode = TarnGame::CameraMode::FollowTarget_Area;
        co_return;
    }
    // Any other earlier mode also ends in point following, which glides back from the jolted
    // position. The current target is passed on because the default argument would clear it.
    SetCameraMode(TarnGame::CameraMode::FollowTarget_Point, targetTransform.Get());
}

// The camera jolts when what it follows is struck.
void CameraMove::OnBloodChanged(engine::Object* sender, const TarnEventArgs&) {
    auto* victim = dynamic_cast<engine::Component*>(sender);
    engine::Node* target = targetTransform.Get();
    if (!victim || !target || victim->GetNode() != target || pause) return;
    // Further hits neither prolong a running shake nor replace a big one with the small config.
    if (cameraMode == TarnGame::CameraMode::Shake) return;
    SetCameraSmallShake();
}

engine::Sequence CameraMove::ZoomTimer() {
    co_await engine::WaitSeconds(zoomConfig.zoomTime);
    zoomTimer_ = 0;
    // Undoes the slow motion that ZoomStep builds up; leaving the mode alone would not restore
    // normal speed.
    engine::Time::SetTimeScale(1.0f);
    // Set directly, since SetCameraMode without a target would drop the one being followed.
    cameraMode = TarnGame::CameraMode::FollowTarget_Point;
}

// Per frame --------------------------------------------------------------------------

void CameraMove::Update() { ReportToBackground(); }

void CameraMove::ReportToBackground() {
    BackGroundManager* background = BackGroundManager::Instance();
    engine::Camera* camera = mainCamera.Get();
    if (!background || !camera) return;
    const float range = moveToPlayerConfig.orthogMax - moveToPlayerConfig.orthogMin;
    // 0 at orthogMin and 1 at orthogMax: a size of 4.4 between 3.9 and 4.9 gives 0.5. It is not
    // clamped, so a zoom to 5.9 reports 2. An empty range reports 0 and avoids dividing by zero.
    const float rate = range != 0.0f ? (camera->OrthographicSize() - moveToPlayerConfig.orthogMin) / range : 0.0f;
    // The way it last moved, so that looping layers refill the side it travels to
    // (reporting right only would leave the left bare once the hero walks back).
    const float x = GetNode()->Position().x;
    // Neither test passes while the camera's x is unchanged, so the last direction stands.
    if (x < reportedX_) reportedDirection_ = Direction::Left;
    if (x > reportedX_) reportedDirection_ = Direction::Right;
    reportedX_ = x;
    background->LayerScaleAndMove(rate, x, reportedDirection_);
}

void CameraMove::LateUpdate() {
    // A pause holds back only these steps: running shake and zoom sequences are not stopped, and
    // Update goes on reporting.
    if (pause) return;
    switch (cameraMode) {
        case TarnGame::CameraMode::FollowTarget_Point: FollowPoint(); break;
        case TarnGame::CameraMode::FollowTarget_Area: FollowArea(); break;
        case TarnGame::CameraMode::Shake: ShakeStep(); break;
        case TarnGame::CameraMode::Zoom: ZoomStep(); break;
        case TarnGame::CameraMode::ZoomScene:
            if (engine::Camera* camera = mainCamera.Get())
                camera->SetOrthographicSize(Lerp(camera->OrthographicSize(), orthSize, kSceneZoomLerp));
            break;
        case TarnGame::CameraMode::None: break;
    }
}

void CameraMove::FollowPoint() {
    engine::Node* target = targetTransform.Get();
    engine::Camera* camera = mainCamera.Get();
    if (!target || !camera) return;
    const CameraMoveToPlayerConfig& c = moveToPlayerConfig;
    const glm::vec3 at = target->Position();
    // The goal lies goldDividingLine to the right of the target, whichever way it faces. With the
    // default yMin and yMax, both 0, the camera glides to y 0 and ignores jumps.
    const glm::vec3 goal{at.x + goldDividingLine, std::clamp(at.y, c.yMin, c.yMax), cameraPositionZ};
    GetNode()->SetPosition(Lerp(GetNode()->Position(), goal, c.speedLerp));
    camera->SetOrthographicSize(Lerp(camera->OrthographicSize(), orthSize, c.speedLerp));
}

void CameraMove::FollowArea() {
    const FollowTarget_AreaConfig& a = AreaConfig();
    engine::Node* target = targetTransform.Get();
    engine::Camera* camera = mainCamera.Get();
    if (!target) {
        // Once a second at most: a frame-by-frame warning would bury the log.
        const double now = engine::Time::UnscaledTime();
        // lastWarning_ starts far in the past, so the first miss is logged at once; unscaled time
        // keeps the interval real during slow motion.
        if (now - lastWarning_ >= kWarningInterval) {
            engine::Log::Warning("CameraMove - CameraMode.FollowTarget_Area - targetTransform = null");
            lastWarning_ = now;
        }
        return;
    }
    if (!camera) return;
    const glm::vec3 at = target->Position();
    // Measured once, before any move, so all four checks judge the target by the same screen
    // position.
    const glm::vec3 s = camera->WorldToScreenPoint(at);
    targetScreenPosition = s;
    const float width = static_cast<float>(camera->PixelWidth());
    const float height = static_cast<float>(camera->PixelHeight());
    const WorldRect& r = a.worldArea;
    engine::Node* node = GetNode();
    auto glide = [&](glm::vec3 goal) { node->SetPosition(Lerp(node->Position(), goal, a.speedLerp)); };
    // Each check moves the camera from where the one before left it. The right and
    // top upper bounds leave out the area's origin.
    if (s.x < a.limitArea_XminPercent * width) {
        // Clamping the target's x less the delta keeps the goal for the camera's centre inside the
        // area. With x 0, width 20 and leftDelta 5, a target at 7 gives centre 12, and one at -8
        // is held at -5 and gives centre 0.
        positionCache = std::clamp(at.x, r.x - leftDelta, r.x + r.width - leftDelta);
        const glm::vec3 p = node->Position();
        glide({positionCache + leftDelta, p.y, p.z});
    }
    if (s.x > a.limitArea_XmaxPercent * width) {
        // Here the centre's goal ends at r.width itself: with width 20 and rightDelta 2, a target
        // at 25 is held at 18 and gives centre 20. std::clamp needs r.x no greater than r.width.
        positionCache = std::clamp(at.x, r.x - rightDelta, r.width - rightDelta);
        const glm::vec3 p = node->Position();
        glide({positionCache + rightDelta, p.y, p.z});
    }
    // With the default limits of 0 and 1, the height checks act only once the target is below or
    // above the screen.
    if (s.y < a.limitArea_YminPercent * height) {
        positionCache = std::clamp(at.y, r.y - downDelta, r.y + r.height - downDelta);
        const glm::vec3 p = node->Position();
        glide({p.x, positionCache + downDelta, p.z});
    }
    if (s.y > a.limitArea_YmaxPercent * height) {
        positionCache = std::clamp(at.y, r.y - upDelta, r.height - upDelta);
        const glm::vec3 p = node->Position();
        glide({p.x, positionCache + upDelta, p.z});
    }
}

void CameraMove::ShakeStep() {
    if (shakeTime > 0.0f) {
        const glm::vec2 jolt = engine::Random::InsideUnitCircle() * cameraShakeConfig.shakeAmount;
        shakeShift = {jolt, 0.0f};
        // Added to the current position, so the jolts wander and do not circle a fixed point; that
        // is why the starting position is stored.
        GetNode()->SetPosition(GetNode()->Position() + shakeShift);
        // With a shakeTime of 1 and a factor of 2, the jolts stop after frame times adding up to
        // 0.5, and the camera holds still until ShakeSequence changes the mode.
        shakeTime -= TimeManager::FrameTime() * cameraShakeConfig.decreaseFactor;
        return;
    }
    shakeTime = 0.0f;
    shakeShift = glm::vec3(0.0f);
}

void CameraMove::ZoomStep() {
    const ZoomConfig& z = zoomConfig;
    engine::Node* node = GetNode();
    // Without a target the camera stays where it is, though its size and the time scale still
    // glide.
    if (targetTransform.Get()) node->SetPosition(Lerp(node->Position(), {cameraPosition.x, cameraPosition.y, cameraPositionZ}, z.zoomSpeed));
    if (engine::Camera* camera = mainCamera.Get())
        camera->SetOrthographicSize(Lerp(camera->OrthographicSize(), orthSize, z.zoomSpeed));
    // From 1 towards the default 0.5 at rate 0.2, the scale goes to 0.9, then 0.82. It is global,
    // so the whole game slows down.
    engine::Time::SetTimeScale(Lerp(engine::Time::TimeScale(), z.timeScale, z.zoomSpeed));
}

}  // namespace TarnGame
