/*
 * Fills the camera's config records from JSON, one ReadConfig overload per record, with keys
 * spelled like the members they fill. All numbers pass through Field, so a template may list just
 * the values it changes. CameraMove::Read calls these overloads for its own records.
 */
#include "game/services/CameraConfigs.h"

#include "engine/resources/TemplateReader.h"

namespace TarnGame {

namespace {

// Hands the current value over as the fallback, so an absent key leaves the member as it was.
void Field(const nlohmann::json& fields, engine::TemplateReader& reader, const char* key, float& value) {
    value = reader.Get<float>(fields, key, value);
}

}  // namespace

void ReadConfig(const nlohmann::json& f, engine::TemplateReader& r, CameraMoveToPlayerConfig& c) {
    Field(f, r, "speedLerp", c.speedLerp);
    Field(f, r, "orthogMin", c.orthogMin);
    Field(f, r, "orthogMax", c.orthogMax);
    Field(f, r, "yMin", c.yMin);
    Field(f, r, "yMax", c.yMax);
    Field(f, r, "xMin", c.xMin);
    Field(f, r, "xMax", c.xMax);
}

void ReadConfig(const nlohmann::json& f, engine::TemplateReader& r, FollowTarget_AreaConfig& c) {
    Field(f, r, "speedLerp", c.speedLerp);
    Field(f, r, "orthogMin", c.orthogMin);
    Field(f, r, "orthogMax", c.orthogMax);
    Field(f, r, "limitArea_XminPercent", c.limitArea_XminPercent);
    Field(f, r, "limitArea_XmaxPercent", c.limitArea_XmaxPercent);
    Field(f, r, "limitArea_YminPercent", c.limitArea_YminPercent);
    Field(f, r, "limitArea_YmaxPercent", c.limitArea_YmaxPercent);
    // The nested rectangle is optional and may be partial: giving only a width of 30 to a default
    // record keeps x 0, y -1 and height 2. A value that is not an object is skipped.
    if (auto it = f.find("worldArea"); it != f.end() && it->is_object()) {
        Field(*it, r, "x", c.worldArea.x);
        Field(*it, r, "y", c.worldArea.y);
        Field(*it, r, "width", c.worldArea.width);
        Field(*it, r, "height", c.worldArea.height);
    }
}

void ReadConfig(const nlohmann::json& f, engine::TemplateReader& r, CameraShakeConfig& c) {
    Field(f, r, "shakeTime", c.shakeTime);
    Field(f, r, "shakeAmount", c.shakeAmount);
    Field(f, r, "decreaseFactor", c.decreaseFactor);
}

void ReadConfig(const nlohmann::json& f, engine::TemplateReader& r, ZoomConfig& c) {
    Field(f, r, "zoomSpeed", c.zoomSpeed);
    Field(f, r, "zoomTime", c.zoomTime);
    Field(f, r, "timeScale", c.timeScale);
    Field(f, r, "orthogMin", c.orthogMin);
    Field(f, r, "orthogMax", c.orthogMax);
    Field(f, r, "positionMin", c.positionMin);
    Field(f, r, "positionMax", c.positionMax);
    Field(f, r, "sideLength", c.sideLength);
}

}  // namespace TarnGame
