/*
 * Describes the scene's camera as one JSON value, read from the CameraMove instance at the moment
 * of the call and with nothing kept between calls.
 */
#include "app/CameraState.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/services/CameraMove.h"

namespace app {

namespace {

const char* ModeName(TarnGame::CameraMode mode) {
    switch (mode) {
        case TarnGame::CameraMode::None: return "None";
        case TarnGame::CameraMode::FollowTarget_Point: return "FollowTarget_Point";
        case TarnGame::CameraMode::FollowTarget_Area: return "FollowTarget_Area";
        case TarnGame::CameraMode::Shake: return "Shake";
        case TarnGame::CameraMode::Zoom: return "Zoom";
        case TarnGame::CameraMode::ZoomScene: return "ZoomScene";
    }
    // A mode value outside the cases above also reads as "None".
    return "None";
}

}  // namespace

nlohmann::json CameraState() {
    TarnGame::CameraMove* move = TarnGame::CameraMove::Instance();
    if (!move) return nullptr;
    const glm::vec3 p = move->GetNode()->Position();
    engine::Camera* camera = move->MainCamera();
    // nlohmann::json turns pairs that start with a string into an object, while the three bare
    // numbers of the position become an array. A missing main camera gives a size of 0 and keeps
    // the other fields.
    return {{"mode", ModeName(move->CameraMode())},
            {"position", {p.x, p.y, p.z}},
            {"orthographicSize", camera ? camera->OrthographicSize() : 0.0f},
            {"paused", move->Paused()}};
}

}  // namespace app
