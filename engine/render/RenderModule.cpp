/*
 * Turns the list of enabled renderers into a finished canvas and sets up the display it is drawn
 * on. Renderers join through Register and leave through Unregister; DrawFrame sorts them into the
 * shared sorted_ buffer for one camera at a time and passes each run through one DrawContext.
 * Before anything is drawn, the frame catches up with the display's generation and density,
 * because the context, the fonts and the art depend on them. Render then presents the canvas,
 * while Screenshot saves it. Install the resources module before this one, or sprites cannot be
 * loaded by path.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Hooks.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

// The display must not be null: context_ and generation_ are read from it while the members are
// built, which works because display_ is declared before them.
RenderModule::RenderModule(std::unique_ptr<Display> display, bool headless)
    : display_(std::move(display)), headless_(headless), drawEveryFrame_(!headless), context_(display_->Renderer(), display_->Canvas()),
      generation_(display_->Generation()) {
    // Text and art made from now on are made for this display.
    PixelDensity::SetArt(PixelDensity::ArtFor(display_->Density()));
    // The art density is already set above, so this call can only settle the canvas density and
    // the fonts; it does not reach RedrawAll.
    FollowDensity();
}

RenderModule::~RenderModule() {
    // Renderers may outlive the module. With the slot back at -1, their destructors skip
    // Unregister, and a later module can list them afresh.
    for (Renderer* renderer : renderers_) renderer->listIndex_ = -1;
    PixelDensity::SetCanvas(1.0f);
    PixelDensity::SetArt(1);
}

void RenderModule::FollowDensity() {
    const float density = display_->Density();
    if (density == PixelDensity::Canvas()) return;
    PixelDensity::SetCanvas(density);
    // Text is made again at the new size; the fonts of the old one are not needed.
    FontLibrary::Get().KeepDensity(density);
    // Art only ever grows denser: a window made smaller again keeps the sharper art.
    const int art = PixelDensity::ArtFor(density);
    if (art <= PixelDensity::Art()) return;
    PixelDensity::SetArt(art);
    // Atlases loaded from here on read the new density from PixelDensity; those already alive have
    // to be redrawn.
    SpriteAtlas::RedrawAll(art);
}

RenderModule* RenderModule::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<RenderModule>() : nullptr;
}

RenderModule& RenderModule::Get() {
    RenderModule* module = TryGet();
    if (!module) throw std::logic_error("the engine has no render module");
    return *module;
}

void RenderModule::Register(Renderer* renderer) {
    // A renderer already listed keeps its slot, so enabling it twice does not make it draw twice.
    if (renderer->listIndex_ >= 0) return;
    renderer->listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(renderer);
}

void RenderModule::Unregister(Renderer* renderer) {
    const int index = renderer->listIndex_;
    // The slot must really hold this renderer; an unlisted one, or an index that does not match
    // this list, is ignored.
    if (index < 0 || index >= static_cast<int>(renderers_.size()) || renderers_[index] != renderer) return;
    // Order in the list does not matter: every frame sorts by key.
    renderers_[index] = renderers_.back();
    // The last renderer moves into the freed slot, so removal takes constant time. When the
    // renderer removed is itself the last, this line writes its own index, which is why the reset
    // to -1 has to come after it.
    renderers_[index]->listIndex_ = index;
    renderers_.pop_back();
    renderer->listIndex_ = -1;
}

// Fills `out` with either the world renderers the mask lets through or the screen-space ones, for
// which the mask is ignored. Serials differ between renderers, so keys do not tie on equal depth
// and the unstable std::sort still gives the same order every frame.
void RenderModule::SortInto(std::vector<std::pair<SortKey, Renderer*>>& out, bool screenSpace, std::uint32_t mask) {
    out.clear();
    for (Renderer* renderer : renderers_) {
        if (renderer->IsScreenSpace() != screenSpace || !renderer->IsActiveAndEnabled()) continue;
        const int layer = renderer->GetNode()->Layer();
        // The range test comes before the shift because shifting a 32-bit value by 32 or more is
        // undefined. Layer 5, for example, is tested against bit 1u << 5, which is 32.
        if (!screenSpace && (layer < 0 || layer > 31 || !(mask & (1u << layer)))) continue;
        out.emplace_back(renderer->Key(), renderer);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void RenderModule::DrawRun(const std::vector<std::pair<SortKey, Renderer*>>& run) {
    for (const auto& [key, renderer] : run) {
        hooks::Guarded(renderer, "Draw", [this, renderer = renderer] { renderer->Draw(context_); });
        // Runs are appended, so a renderer seen by two cameras stands here twice, and is counted
        // twice in the statistics as well.
        lastOrder_.push_back(renderer);
    }
    context_.MutableStats().renderers += static_cast<int>(run.size());
}

void RenderModule::DrawFrame() {
    display_->BeginFrame();
    // A new generation means the context must drop what it holds for the old SDL renderer before
    // Reset hands it the current one.
    if (display_->Generation() != generation_) {
        context_.ForgetRenderer();
        generation_ = display_->Generation();
    }
    // This comes before Reset so that fonts, art and context all work at the same density within
    // the frame.
    FollowDensity();
    SDL_Renderer* renderer = display_->Renderer();
    context_.Reset(renderer, display_->Canvas(), display_->Density());
    lastOrder_.clear();
    // The cameras are sorted in a copy, which leaves Camera::All() in its own order; the member
    // vector keeps its capacity between frames.
    cameras_.assign(Camera::All().begin(), Camera::All().end());
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->Depth() < cameras_[j - 1]->Depth(); --j) std::swap(cameras_[j], cameras_[j - 1]);
    // Without this clear, the previous frame would show through wherever nothing is drawn. Only
    // the first camera matters here: a later one that clears nothing is meant to draw over the
    // earlier ones.
    if (cameras_.empty() || cameras_.front()->ClearFlags() == CameraClearFlags::Nothing) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    for (Camera* camera : cameras_) {
        if (camera->ClearFlags() == CameraClearFlags::SolidColor) {
            // Triangles still batched from earlier cameras must go out before the clear, or they
            // would land on top of the new background. SDL_RenderClear covers the whole target, so
            // a camera with a solid colour wipes what the cameras before it drew.
            context_.Flush();
            const Color32 c = ToColor32(camera->BackgroundColor());
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderClear(renderer);
        }
        context_.SetView(camera->View());
        SortInto(sorted_, false, camera->CullingMask());
        DrawRun(sorted_);
    }
    // The default view replaces the last camera's, so screen-space renderers are not moved by it.
    context_.SetView(ViewTransform{});
    SortInto(sorted_, true, 0);
    DrawRun(sorted_);
    // The last batch must be out before the canvas is presented or saved.
    context_.Flush();
}

bool RenderModule::Screenshot(const std::filesystem::path& file) {
    // Draws a fresh frame whatever the headless setting, so a run that skips its frames can still
    // be captured.
    DrawFrame();
    return display_->SavePng(file);
}

void RenderModule::Render() {
    if (headless_ && !drawEveryFrame_) return;
    DrawFrame();
    display_->Present();
}

void RenderModule::Shutdown() { context_.Reset(display_->Renderer(), display_->Canvas(), display_->Density()); }

namespace {

// Once, at start: what the picture is drawn at, and why.
void LogDensity(const Display& display) {
    char density[16];
    std::snprintf(density, sizeof density, "%g", display.Density());
    // A scale that was asked for explains the density before the window does, and the desktop's
    // scale is added only when none was asked for.
    std::string why = ChosenDisplayScale() ? "--scale" : display.IsWindow() ? "the window's pixels" : "offscreen";
    if (display.IsWindow() && !ChosenDisplayScale() && display.WindowScale() != 1.0f) {
        char scale[16];
        std::snprintf(scale, sizeof scale, "%g", display.WindowScale());
        why += std::string(", the desktop's scale ") + scale;
    }
    // Headless runs keep their reports' log as it was: the line is for a player's log file.
    (display.IsWindow() ? Log::Info : Log::Debug)("display: " + std::to_string(display.CanvasWidth()) + " x " + std::to_string(display.CanvasHeight()) +
              " canvas pixels, density " + density + ", art at " + std::to_string(PixelDensity::ArtFor(display.Density())) +
              "x (" + why + ")");
}

}  // namespace

RenderModule& InstallRender(Engine& engine, bool headless) {
    std::unique_ptr<Display> display;
    if (!headless) {
        display = CreateWindowDisplay("Bowstand");
        if (!display) {
            Log::Warning("drawing offscreen: no window could be opened");
            // From here on the run counts as headless, so the module will draw only when asked.
            headless = true;
        }
    }
    // Reached both by headless runs and by those whose window failed; without a chosen scale the
    // canvas has density 1.
    if (!display) display = CreateOffscreenDisplay(ChosenDisplayScale().value_or(1.0f));
    if (!display) throw std::runtime_error("no display can be made, not even offscreen");
    // The module that sets PixelDensity is made further down, so the log line works out the art
    // density from the display itself.
    LogDensity(*display);
    if (Resources* resources = engine.GetModule<Resources>())
        RegisterRenderLoaders(*resources);
    else
        Log::Warning("the render module was installed before the resources module: sprites cannot be loaded by path");
    return engine.EmplaceModule<RenderModule>(std::move(display), headless);
}

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<TextRenderer>("TextRenderer");
}

}  // namespace engine
