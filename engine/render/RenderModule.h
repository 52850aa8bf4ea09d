#pragma once
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class Camera;

// Draws the enabled renderers each frame: for every enabled camera by depth, its
// clear and then the renderers on the layers it sees, in sort-key order; then the
// screen-space renderers over everything. Headless, it draws only when asked (a
// screenshot, DrawFrame, or SetDrawEveryFrame), so a run without a picture pays nothing.
class RenderModule : public Module {
public:
    RenderModule(std::unique_ptr<Display> display, bool headless);
    ~RenderModule() override;
    static RenderModule* TryGet();
    static RenderModule& Get();

    Display& GetDisplay() { return *display_; }
    bool Headless() const { return headless_; }
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    bool DrawsEveryFrame() const { return drawEveryFrame_; }

    // Draws the current state into the canvas now (without showing it).
    void DrawFrame();
    // Draws the current state and writes it to a PNG; false (with an error) on failure.
    bool Screenshot(const std::filesystem::path& file);
    // Figures of the last frame drawn.
    const RenderStats& Stats() const { return context_.Stats(); }
    // The renderers in the order the last frame drew them (each camera's run, then screen space).
    const std::vector<Renderer*>& LastDrawOrder() const { return lastOrder_; }

    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    std::size_t RendererCount() const { return renderers_.size(); }

    void Render() override;
    void Shutdown() override;

private:
    void SortInto(std::vector<std::pair<SortKey, Renderer*>>& out, bool screenSpace, std::uint32_t mask);
    void DrawRun(const std::vector<std::pair<SortKey, Renderer*>>& run);
    // Text and shapes are made at the display's density as it is now.
    void FollowDensity();

    std::unique_ptr<Display> display_;
    bool headless_;
    bool drawEveryFrame_;
    DrawContext context_;
    unsigned generation_;
    std::vector<Renderer*> renderers_;
    std::vector<std::pair<SortKey, Renderer*>> sorted_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> lastOrder_;
};

// Adds the render module: a window when not headless (offscreen if no window can be
// opened), the offscreen canvas when headless; also registers the sprite loaders.
RenderModule& InstallRender(Engine& engine, bool headless);
// Registers Camera, SpriteRenderer, MeshRenderer and TextRenderer for templates.
void RegisterRenderComponents();

}  // namespace engine
