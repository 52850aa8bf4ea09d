/*
 * Builds and caches the view nodes of the scene and answers font lookups from the loaded game
 * data. Name and font lookups call Configure first, which rebuilds the tables when the data's
 * generation has changed. A view is then reached in two steps: GetUIType turns a name into a
 * shared type, and GetSingleUI turns that type into a node under the canvas. Init has to run for
 * each new scene, because it drops the cached nodes and looks up the canvas again.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/resources/Instantiate.h"
#include "game/framework/TarnGameData.h"

namespace TarnGame {
namespace {

constexpr const char* kUiRootTag = "UIRoot";
constexpr const char* kDataFile = "Data/TarnGameData";

// A node already marked for destruction counts as gone, so a view asked for again in that time
// gets a new node.
bool Alive(const engine::Ref<engine::Node>& node) { return node && !node->IsDestroying(); }

}  // namespace

void UIManager::Configure() {
    const TarnGameData* data = TarnGameData::Instance();
    // Without data nothing is marked as read, so the next lookup tries again.
    if (!data || configuredFrom_ == TarnGameData::Generation()) return;
    configuredFrom_ = TarnGameData::Generation();
    // The cache is keyed by the old types.
    _UIDict.clear();
    _UITypeDict.clear();
    _FontDict.clear();
    ReadUiConfig(*data);
    ReadFontConfig(*data);
}

void UIManager::ReadUiConfig(const TarnGameData& data) {
    for (const UIConfig& config : data.uiConfig) {
        // The first entry of a name wins; a duplicate is logged and skipped.
        if (_UITypeDict.count(config.name)) {
            engine::Log::Error("UI Name" + config.name + " Already Exists");
            continue;
        }
        _UITypeDict.emplace(config.name, std::make_shared<const UIType>(config.resoucePath));
    }
}

void UIManager::ReadFontConfig(const TarnGameData& data) {
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    const std::vector<FontObject>& list = data.fontConfig.fontObjectArray;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (_FontDict.count(list[i].fontType)) {
            engine::Log::Error(std::string("Font Type") + FontTypeName(list[i].fontType) + " Already Exists");
            continue;
        }
        if (!fonts.HasFamily(list[i].font))
            engine::Log::Error(std::string(kDataFile) + ": fontConfig.fontObjectArray[" + std::to_string(i) + "]: the font '" +
                               list[i].font + "' is not installed; " + engine::FontLibrary::kDefaultFamily + " stands in");
        // Registered even if the family isn't installed: the check above only logs, and GetFont
        // still returns this name.
        _FontDict.emplace(list[i].fontType, list[i].font);
    }
    if (!data.fontConfig.defaultFont.empty() && !fonts.HasFamily(data.fontConfig.defaultFont))
        engine::Log::Error(std::string(kDataFile) + ": fontConfig.defaultFont: the font '" + data.fontConfig.defaultFont +
                           "' is not installed; " + engine::FontLibrary::kDefaultFamily + " stands in");
}

std::shared_ptr<const UIType> UIManager::GetUIType(std::string_view name) {
    Configure();
    if (auto it = _UITypeDict.find(name); it != _UITypeDict.end()) return it->second;
    engine::Log::Info("The UIType :" + std::string(name) + " not exists");
    return nullptr;
}

engine::Node* UIManager::FindSingleUI(const UIType& uiType) const {
    auto it = _UIDict.find(&uiType);
    return it != _UIDict.end() && Alive(it->second) ? it->second.Get() : nullptr;
}

engine::Node* UIManager::GetSingleUI(const UIType& uiType) {
    if (engine::Node* live = FindSingleUI(uiType)) return live;
    engine::Node* canvas = FindCanvas();
    if (!canvas) {
        engine::Log::Error("UI " + uiType.Name + ": the scene has no node tagged " + kUiRootTag + " to show it under");
        return nullptr;
    }
    engine::Node* node = nullptr;
    try {
        node = engine::Instantiate(uiType.Path, canvas);
    } catch (const std::exception& e) {
        engine::Log::Error("UI template " + uiType.Path + " could not be loaded: " + e.what());
        return nullptr;
    }
    if (!node) {
        engine::Log::Error("UI template " + uiType.Path + " could not be loaded");
        return nullptr;
    }
    node->SetName(uiType.Name);
    // Assigned rather than emplaced, since a dying node's entry may still be here and emplace
    // would keep it. The key is an address, so callers must pass the shared UIType from GetUIType;
    // a copy would get a second node.
    _UIDict[&uiType] = node;
    return node;
}

void UIManager::DestroySingleUI(const UIType& uiType) {
    auto it = _UIDict.find(&uiType);
    if (it == _UIDict.end()) return;
    if (engine::Node* node = it->second.Get()) engine::Node::Destroy(node);
    // Dropping the entry makes the next GetSingleUI build a fresh node.
    _UIDict.erase(it);
}

std::string UIManager::GetFont(FontType type) {
    Configure();
    if (auto it = _FontDict.find(type); it != _FontDict.end()) return it->second;
    engine::Log::Info(std::string("The FontType :") + FontTypeName(type) + " not set");
    const TarnGameData* data = TarnGameData::Instance();
    // Can be an empty string, when no data is loaded or it names no default; callers have to check
    // for that.
    return data ? data->fontConfig.defaultFont : std::string();
}

engine::Node* UIManager::FindCanvas() {
    // Searches by tag only while no canvas is held; a failed search is repeated on the next call.
    if (_canvas) return _canvas.Get();
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    _canvas = engine->Scenes().Active().FindWithTag(kUiRootTag);
    return _canvas.Get();
}

void UIManager::Init() {
    Configure();
    _UIDict.clear();
    // Must come before FindCanvas, which would otherwise hand back the canvas it already holds
    // instead of searching the active scene.
    _canvas.Reset();
    engine::Node* canvas = FindCanvas();
    if (!canvas) return;
    // Counting upwards relies on Destroy leaving the children in the list for now; if they were
    // removed at once, every second one would be skipped.
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) engine::Node::Destroy(canvas->GetChild(i));
}

}  // namespace TarnGame
