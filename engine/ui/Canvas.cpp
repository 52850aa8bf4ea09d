/*
 * Lays out and draws a tree of UI nodes, and maps points between the screen and a node's local
 * space. Draw leaves a nested canvas to its parent unless it overrides sorting; otherwise it
 * updates the layout and then draws the tree. The layout walk is skipped while a stamp of change
 * marks, screen size, scale and parent rectangle equals the last one. Those marks come from one
 * clock shared by all canvases, and what is found above a canvas is cached until the tree there
 * changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRead.h"
#include "engine/ui/UiTree.h"

namespace engine {

// A world camera that is inactive or disabled is passed over for the main camera, and the result
// may be null.
Camera* Canvas::EventCamera() const {
    if (mode_ == Mode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = worldCamera_.Get(); camera && camera->IsActiveAndEnabled()) return camera;
    return Camera::Main();
}

// The static initialiser calls WatchTree once, with the first canvas made, however many follow.
Canvas::Canvas() {
    // The lookups below are kept until the tree above changes, which only the tree can tell.
    static const bool watching = (LayoutEpoch::WatchTree(), true);
    (void)watching;
}

// Walks up the tree, asked several times a frame by every canvas (layout, sorting,
// drawing, text, the pointer): they are kept until the tree above this canvas changes.
const Canvas::Lookups& Canvas::Looked() const {
    if (lookups_.valid) return lookups_;
    const Node* node = GetNode();
    const Node* parent = node ? node->Parent() : nullptr;
    // Starts at the parent, since a search from the node itself would find this canvas. The
    // raycaster search starts at the node, so one beside the canvas counts.
    lookups_.parentCanvas = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
    lookups_.raycaster = node ? node->GetComponentInParent<GraphicRaycaster>(true) : nullptr;
    lookups_.parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A tree being built (not yet in a scene) is not watched: it looks up again.
    lookups_.valid = node && node->GetScene();
    return lookups_;
}

Canvas* Canvas::ParentCanvas() const { return Looked().parentCanvas; }

const GraphicRaycaster* Canvas::Raycaster() const { return Looked().raycaster; }

// Takes the newest mark on the way up: with 5 here and 9 on the parent it returns 9, so a change
// in a parent also makes this canvas lay out again.
std::uint64_t Canvas::LastChange() const {
    std::uint64_t last = changedAt_;
    for (const Canvas* parent = ParentCanvas(); parent; parent = parent->ParentCanvas())
        last = std::max(last, parent->changedAt_);
    return last;
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return canvas;
}

float Canvas::ScaleFactor() const {
    // A nested canvas takes the scale of its root, so a scaler on its own node has no effect.
    if (const Canvas* parent = ParentCanvas()) return parent->ScaleFactor();
    if (mode_ == Mode::WorldSpace) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactorFor(UiModule::ScreenSizeOrDefault()) : 1.0f;
}

float Canvas::RasterScale() const {
    const Canvas* root = this;
    while (const Canvas* parent = root->ParentCanvas()) root = parent;
    return root->mode_ == Mode::WorldSpace ? 1.0f : root->ScaleFactor();
}

// Decided by the root's mode. A ScreenSpaceCamera root that finds no camera counts as screen
// space, matching FitToScreen, which then places it in screen pixels.
bool Canvas::IsScreenSpace() const {
    const Canvas* root = this;
    while (const Canvas* parent = root->ParentCanvas()) root = parent;
    return root->mode_ == Mode::ScreenSpaceOverlay || (root->mode_ == Mode::ScreenSpaceCamera && !root->EventCamera());
}

void Canvas::FitToScreen() {
    Node* node = GetNode();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = node->AddComponent<RectTransform>();
    const glm::vec2 screen = UiModule::ScreenSizeOrDefault();
    const float scale = ScaleFactor();
    // On a 1920x1080 screen at scale 2 the canvas is 960x540 units, centred at (960, 540). The
    // local scale of 2 set below makes it cover the full screen again.
    const glm::vec2 size = screen / scale;
    // This and the later setters run only on a difference, so a canvas that already fits is left
    // untouched.
    if (rect->SizeDelta() != size || rect->Pivot() != glm::vec2(0.5f)) {
        rect->SetPivot(glm::vec2(0.5f));
        rect->SetSizeDelta(size);
    }
    glm::vec3 position(screen * 0.5f, node->Position().z);
    float worldScale = scale;
    if (Camera* camera = mode_ == Mode::ScreenSpaceCamera ? EventCamera() : nullptr) {
        const ViewTransform view = camera->View();
        // Through a camera, the screen's centre becomes a world point and the scale turns into
        // world units: scale 2 at 100 pixels per unit gives 0.02.
        position = glm::vec3(view.ToWorld(screen * 0.5f), camera->Position().z + planeDistance_);
        worldScale = scale / view.pixelsPerUnit;
    }
    if (node->Position() != position) node->SetPosition(position);
    const glm::vec3 localScale(worldScale, worldScale, 1.0f);
    if (node->LocalScale() != localScale) node->SetLocalScale(localScale);
}

void Canvas::UpdateLayout() { UpdateLayout(IsRootCanvas()); }

Canvas::LayoutStamp Canvas::StampNow() const {
    // A parent rectangle outside any canvas marks none: it is compared instead.
    const RectTransform* parentRect = Looked().parentRect;
    return {LastChange(), UiModule::ScreenSizeOrDefault(), ScaleFactor(), parentRect ? parentRect->Rect() : UiRect{}};
}

void Canvas::UpdateLayout(bool root) {
    if (!GetNode()) return;
    // A nested canvas that overrides sorting is laid out too, but keeps its own rectangle instead
    // of being fitted to the screen.
    if (root && mode_ != Mode::WorldSpace) FitToScreen();
    // Both calls come before the stamp is compared, so that a mark they leave already counts in
    // this pass.
    LayoutGroup::NoteSettingChanges();
    LayoutElement::NoteSettingChanges();
    if (StampNow() == laidOut_) return;
    LayoutUiTree(GetNode());
    // Taken after the walk: what the walk itself set (a group's children) is laid out.
    laidOut_ = StampNow();
}

void Canvas::Draw(DrawContext& context) {
    // The parent canvas is a walk up the tree: it is looked up once.
    const bool root = IsRootCanvas();
    if (!root && !overrideSorting_) return;  // drawn by the canvas it belongs to
    UpdateLayout(root);
    DrawUiTree(GetNode(), context);
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    // Children laid out before the first frame already see the screen's size.
    if (IsRootCanvas() && mode_ != Mode::WorldSpace) FitToScreen();
    // Without a UI module the canvas is simply not registered; OnDisable makes the same check.
    if (UiModule* module = UiModule::TryGet()) module->Register(this);
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    if (UiModule* module = UiModule::TryGet()) module->Unregister(this);
}

void Canvas::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ReadSorting(fields, reader);
    // Current values serve as fallbacks, so an absent field keeps what the canvas had. The camera
    // reference is filled in only when the reader resolves its queue.
    mode_ = ReadEnum(reader, fields, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}, mode_);
    reader.ComponentRef(worldCamera_, fields, "worldCamera");
    planeDistance_ = reader.Get<float>(fields, "planeDistance", planeDistance_);
    overrideSorting_ = reader.Get<bool>(fields, "overrideSorting", overrideSorting_);
}

// The cached lookups need no remapping, because copying them yields an invalid set that is looked
// up afresh.
void Canvas::RemapRefs(const RefRemap& remap) { remap(worldCamera_); }

namespace {

// Climbs past canvases drawn inline, since the one that draws on its own decides how points map to
// the screen. A root is always separate, which ends the climb.
const Canvas* SeparateCanvasOf(const Node* node) {
    const Canvas* canvas = node ? node->GetComponentInParent<Canvas>(true) : nullptr;
    while (canvas && !canvas->IsSeparate()) canvas = canvas->ParentCanvas();
    return canvas;
}

}  // namespace

bool ScreenPointToLocal(const Node* node, glm::vec2 screen, glm::vec2& local) {
    const Canvas* canvas = SeparateCanvasOf(node);
    // Also covers a null node, for which no canvas is found, before the node is used below. When
    // the result is false, `local` is not written.
    if (!canvas) return false;
    glm::vec3 world(screen, node->Position().z);
    if (!canvas->IsScreenSpace()) {
        const Camera* camera = canvas->EventCamera();
        if (!camera) return false;
        // Only x and y come from the camera; z is the node's own, as in the screen-space case,
        // where world x and y are already screen pixels.
        world = glm::vec3(glm::vec2(camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f))), node->Position().z);
    }
    local = glm::vec2(node->InverseTransformPoint(world));
    return true;
}

// The reverse of ScreenPointToLocal: the local point is taken at z 0, and `screen` stays unwritten
// when false is returned.
bool LocalPointToScreen(const Node* node, glm::vec2 local, glm::vec2& screen) {
    const Canvas* canvas = SeparateCanvasOf(node);
    if (!canvas) return false;
    const glm::vec3 world = node->TransformPoint(glm::vec3(local, 0.0f));
    if (canvas->IsScreenSpace()) {
        screen = glm::vec2(world);
        return true;
    }
    const Camera* camera = canvas->EventCamera();
    if (!camera) return false;
    screen = glm::vec2(camera->WorldToScreenPoint(world));
    return true;
}

}  // namespace engine
