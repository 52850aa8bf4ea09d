#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
class TemplateReader;
}

namespace TarnGame {

// A world rectangle: x, y is its lower-left corner.
struct WorldRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Following a point ahead of the target; its size range is also the zoom range
// the background is told about.
struct CameraMoveToPlayerConfig {
    float speedLerp = 0.2f;
    float orthogMin = 3.9f;
    float orthogMax = 4.9f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    float xMin = -130.0f;
    float xMax = 130.0f;
};

// Keeping the target inside a band of the screen (fractions of its width and
// height) while the camera's centre stays inside a world area.
struct FollowTarget_AreaConfig {
    float speedLerp = 0.2f;
    float orthogMin = 3.9f;
    float orthogMax = 4.9f;
    float limitArea_XminPercent = 0.2f;
    float limitArea_XmaxPercent = 0.4f;
    float limitArea_YminPercent = 0.0f;
    float limitArea_YmaxPercent = 1.0f;
    WorldRect worldArea{0.0f, -1.0f, 20.68f, 2.0f};
};

struct CameraShakeConfig {
    float shakeTime = 0.0f;
    float shakeAmount = 0.0f;
    float decreaseFactor = 0.0f;
};

struct ZoomConfig {
    float zoomSpeed = 0.2f;
    float zoomTime = 1.0f;
    float timeScale = 0.5f;
    float orthogMin = 5.0f;
    float orthogMax = 20.0f;
    float positionMin = 1.0f;
    float positionMax = 10.0f;
    float sideLength = 7.0f;
};

// Each reads the fields it finds and keeps its defaults for the rest.
void ReadConfig(const nlohmann::json& fields, engine::TemplateReader& reader, CameraMoveToPlayerConfig& config);
void ReadConfig(const nlohmann::json& fields, engine::TemplateReader& reader, FollowTarget_AreaConfig& config);
void ReadConfig(const nlohmann::json& fields, engine::TemplateReader& reader, CameraShakeConfig& config);
void ReadConfig(const nlohmann::json& fields, engine::TemplateReader& reader, ZoomConfig& config);

}  // namespace TarnGame
