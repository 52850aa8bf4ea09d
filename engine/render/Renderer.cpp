/*
 * Keeps a renderer's place in the draw order and its membership of the render module's list.
 * Enabling lists it, and disabling, destroying or deleting it takes it off; without a module these
 * calls do nothing. The module asks for Key each frame, so changes of layer, order or depth show
 * in the next one.
 */
#include "engine/render/Renderer.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

namespace {

// Counts up from 1, giving each renderer its own number to settle ties in the draw order.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Renderer::Renderer() : serial_(NextSerial()) {}

// The copy takes a new serial and stays unlisted: copying listIndex_ would make it claim the
// original's slot.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName_(other.sortingLayerName_),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      serial_(NextSerial()) {}

Renderer::~Renderer() {
    // Covers a renderer deleted while still listed, which would leave a dangling pointer in the
    // module.
    if (listIndex_ >= 0)
        if (RenderModule* module = RenderModule::TryGet()) module->Unregister(this);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    static std::set<std::string, std::less<>> warned;
    const ProjectSettings* settings = Resources::CurrentSettings();
    // Without project settings only "Default" is known, as layer 0.
    const int index = settings ? settings->SortingLayerIndex(name) : (name == "Default" ? 0 : -1);
    if (index >= 0) {
        sortingLayerName_ = std::string(name);
        sortingLayer_ = index;
        return;
    }
    if (warned.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer '" + std::string(name) + "', drawing on Default");
    sortingLayerName_ = "Default";
    const int fallback = settings ? settings->SortingLayerIndex("Default") : 0;
    sortingLayer_ = fallback >= 0 ? fallback : 0;
}

SortKey Renderer::Key() const {
    const Node* node = GetNode();
    return {sortingLayer_, sortingOrder_, node ? node->Position().z : 0.0f, serial_};
}

void Renderer::OnEnable() {
    if (RenderModule* module = RenderModule::TryGet()) module->Register(this);
}

void Renderer::OnDisable() {
    if (RenderModule* module = RenderModule::TryGet()) module->Unregister(this);
}

// Harmless after an earlier OnDisable, as Unregister ignores unlisted renderers.
void Renderer::OnDestroy() { OnDisable(); }

void Renderer::ReadSorting(const nlohmann::json& fields, TemplateReader& reader) {
    if (fields.contains("sortingLayer")) SetSortingLayerName(reader.Get<std::string>(fields, "sortingLayer", "Default"));
    // A missing field keeps the present order.
    sortingOrder_ = reader.Get<int>(fields, "sortingOrder", sortingOrder_);
}

}  // namespace engine
