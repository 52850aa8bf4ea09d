#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/framework/FontConfig.h"
#include "game/framework/Singleton.h"
#include "game/ui/UIType.h"

namespace engine {
class Node;
}

namespace TarnGame {

class TarnGameData;

// Turns UI type names into view nodes under the scene's UI root, keeping one live
// node per UI type, and hands out the fonts of each FontType. The UI types and
// fonts come from TarnGameData's uiConfig and fontConfig; they are read on first
// use, and again only when a different TarnGameData has been loaded since.
class UIManager {
public:
    static UIManager& Instance() { return Singleton<UIManager>::Instance(); }

    // The registered type; nothing (with an information line) for an unknown name.
    std::shared_ptr<const UIType> GetUIType(std::string_view name);
    // The type's live node, or a new one made from its template under the UI root.
    // Nothing, with an error naming the template, when it can't be made.
    engine::Node* GetSingleUI(const UIType& uiType);
    // The cached live node, if any, without making one.
    engine::Node* FindSingleUI(const UIType& uiType) const;
    void DestroySingleUI(const UIType& uiType);
    // A font family for the kind: the registered one, else the default font.
    std::string GetFont(FontType type);
    // Forgets the view cache and takes the scene's "UIRoot" node as the parent of
    // every view, clearing what it holds.
    void Init();

    engine::Node* Canvas() const { return _canvas.Get(); }

    // The key is the type's address: every context of a type shares its one UIType.
    std::map<const UIType*, engine::Ref<engine::Node>> _UIDict;
    std::map<std::string, std::shared_ptr<const UIType>, std::less<>> _UITypeDict;
    std::map<FontType, std::string> _FontDict;
    engine::Ref<engine::Node> _canvas;

private:
    friend class Singleton<UIManager>;
    UIManager() = default;
    // Reads the tables of the data asset now in use, if it is not the one read last.
    void Configure();
    void ReadUiConfig(const TarnGameData& data);
    void ReadFontConfig(const TarnGameData& data);
    engine::Node* FindCanvas();

    std::uint64_t configuredFrom_ = 0;
};

}  // namespace TarnGame
