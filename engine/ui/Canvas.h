#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"

namespace engine {

class CanvasScaler;
class GraphicRaycaster;
class RectTransform;

// The root of a tree of UI nodes, drawn as one renderer: its graphics in tree order
// (a parent before its children, siblings in order), so later siblings draw on top.
//
// ScreenSpaceOverlay: the canvas covers the logical screen, its units are screen
// pixels divided by the scale factor (from a CanvasScaler on the same node), and it
// draws over everything the cameras drew; overlay canvases draw by sortingOrder.
// ScreenSpaceCamera: the same layout, placed planeDistance in front of worldCamera
// (the main camera when unset) and drawn with the world's renderers, sorted by its
// sorting layer and order. WorldSpace: the canvas node is placed like any other
// (a health bar above a unit); its rect transform gives its size.
//
// A canvas below another canvas belongs to it and draws inline, unless it sets
// overrideSorting: then it draws on its own, by its own sorting order.
class Canvas : public ComponentT<Canvas, Renderer> {
public:
    Canvas();

    enum class Mode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Mode RenderMode() const { return mode_; }
    void SetRenderMode(Mode mode) {
        mode_ = mode;
        NoteLayoutChange();
    }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) {
        overrideSorting_ = value;
        NoteLayoutChange();
    }

    // The camera through which screen points reach this canvas: none for overlay,
    // else worldCamera or the main camera.
    Camera* EventCamera() const;
    // The canvas above this one, if any.
    Canvas* ParentCanvas() const;
    // The raycaster at or above this canvas, if any (enabled or not).
    const GraphicRaycaster* Raycaster() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas();
    // Draws and takes pointer events on its own (a root, or one that overrides sorting).
    bool IsSeparate() const { return overrideSorting_ || IsRootCanvas(); }
    // Screen pixels per canvas unit of a screen-space canvas (1 in world space).
    float ScaleFactor() const;
    // Screen pixels per canvas unit used for rasterising text (a world canvas's
    // own scale is left to its node, so zooming the camera does not re-rasterise).
    float RasterScale() const;

    // Fits a screen-space root canvas to the screen, then lays out its tree when
    // anything that places a rectangle in it changed since its last layout (LayoutEpoch).
    void UpdateLayout();
    // The same, for a caller that already knows whether this is a root canvas.
    void UpdateLayout(bool root);
    // Whether a layout now would find nothing to do, told without a walk up the tree:
    // true only for a world-space root with no rectangle above it (a unit's bar), whose
    // last layout saw its own marks and this screen. False means "ask UpdateLayout".
    bool SurelyLaidOut(glm::vec2 screen) const {
        const Lookups& looked = Looked();
        return mode_ == Mode::WorldSpace && !looked.parentCanvas && !looked.parentRect &&
               laidOut_ == LayoutStamp{changedAt_, screen, 1.0f, UiRect{}};
    }
    // Something in its tree changed: the next layout walks the tree again.
    void NoteLayoutChange() { changedAt_ = ++changeClock_; }
    // The tree above it changed: what it looks up there is looked up again.
    void ForgetLookups() {
        lookups_.valid = false;
        NoteLayoutChange();
    }
    // When its tree or a parent canvas's last changed, on one clock for all canvases:
    // the same again means nothing in or above its tree moved a rectangle since.
    std::uint64_t LastChange() const;

    bool IsScreenSpace() const override;
    void Draw(DrawContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields: renderMode ("ScreenSpaceOverlay"/"ScreenSpaceCamera"/"WorldSpace"),
    // worldCamera (path of a node with a camera), planeDistance, overrideSorting,
    // sortingLayer, sortingOrder.
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    void RemapRefs(const RefRemap& remap) override;

private:
    void FitToScreen();

    Mode mode_ = Mode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    // What the last layout of the tree saw; the same again means the same rectangles.
    struct LayoutStamp {
        std::uint64_t changes = 0;
        glm::vec2 screen{0.0f};
        float scale = 0.0f;
        UiRect parentRect;
        bool operator==(const LayoutStamp&) const = default;
    };
    LayoutStamp StampNow() const;
    LayoutStamp laidOut_;
    std::uint64_t changedAt_ = ++changeClock_;
    static inline std::uint64_t changeClock_ = 0;
    // Looked up the tree until the tree above changes (LayoutEpoch hears of it); a
    // copy of the canvas is somewhere else and looks up its own.
    struct Lookups {
        bool valid = false;
        Canvas* parentCanvas = nullptr;
        const GraphicRaycaster* raycaster = nullptr;
        const RectTransform* parentRect = nullptr;
        Lookups() = default;
        Lookups(const Lookups&) {}
        Lookups& operator=(const Lookups&) {
            valid = false;
            return *this;
        }
    };
    const Lookups& Looked() const;
    mutable Lookups lookups_;
};

}  // namespace engine

namespace engine {

// The point of `node`'s local space under a logical screen point, through the
// node's canvas (and its camera); false when the node is on no canvas that can map it.
bool ScreenPointToLocal(const Node* node, glm::vec2 screen, glm::vec2& local);
// The logical screen point of a point in `node`'s local space.
bool LocalPointToScreen(const Node* node, glm::vec2 local, glm::vec2& screen);

}  // namespace engine
