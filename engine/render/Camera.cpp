/*
 * Keeps the list of enabled cameras and maps between world units and logical screen pixels.
 * OnEnable and OnDisable maintain the list that Main and All read. View derives a scale and an
 * offset from the screen size, the orthographic size and the node's position. The point and corner
 * conversions call it afresh, so a moved node counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

namespace {

// Built on the first call. The pointers are not owned, so a camera has to leave the list before it
// is destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    const auto& cameras = EnabledCameras();
    for (Camera* camera : cameras)
        if (camera->GetNode()->CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::All() { return EnabledCameras(); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Enabling twice keeps the camera's first place and adds no duplicate.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

int Camera::PixelWidth() const { return Screen::kWidth; }
int Camera::PixelHeight() const { return Screen::kHeight; }

glm::vec3 Camera::Position() const { return GetNode() ? GetNode()->Position() : glm::vec3(0.0f); }

ViewTransform Camera::View() const {
    ViewTransform view;
    // SetOrthographicSize takes zero too, so the floor keeps the division finite. Size 5 on a
    // screen 720 high would give 72 pixels per unit.
    view.pixelsPerUnit = static_cast<float>(PixelHeight()) / (2.0f * std::max(orthographicSize_, 1e-6f));
    const glm::vec2 centre(PixelWidth() * 0.5f, PixelHeight() * 0.5f);
    // Chosen so that ToPixels puts the camera's own position at the centre of the screen.
    view.offset = centre - glm::vec2(Position()) * view.pixelsPerUnit;
    return view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 pixels = View().ToPixels(glm::vec2(world));
    return {pixels, world.z - Position().z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 world = View().ToWorld(glm::vec2(screen));
    return {world, Position().z + screen.z};
}

glm::vec2 Camera::WorldMin() const { return View().ToWorld({0.0f, 0.0f}); }
glm::vec2 Camera::WorldMax() const { return View().ToWorld({PixelWidth(), PixelHeight()}); }

void Camera::Read(const nlohmann::json& fields, TemplateReader& reader) {
    orthographicSize_ = reader.Get<float>(fields, "orthographicSize", orthographicSize_);
    if (orthographicSize_ <= 0.0f) reader.Fail("field 'orthographicSize' must be positive");
    backgroundColor_ = reader.Color(fields, "backgroundColor", backgroundColor_);
    depth_ = reader.Get<float>(fields, "depth", depth_);
    const std::string clear = reader.Get<std::string>(fields, "clearFlags", "SolidColor");
    if (clear == "SolidColor")
        clearFlags_ = CameraClearFlags::SolidColor;
    else if (clear == "Nothing")
        clearFlags_ = CameraClearFlags::Nothing;
    else
        reader.Fail("field 'clearFlags' must be \"SolidColor\" or \"Nothing\"");
    if (auto it = fields.find("cullingMask"); it != fields.end()) {
        if (it->is_array()) {
            // A list replaces the mask instead of adding to it: layers 0 and 3 give 9, an empty
            // list gives 0.
            cullingMask_ = 0;
            for (const auto& layer : *it) cullingMask_ |= 1u << reader.Layer(layer);
        } else {
            cullingMask_ = reader.Get<std::uint32_t>(fields, "cullingMask", cullingMask_);
        }
    }
}

}  // namespace engine
