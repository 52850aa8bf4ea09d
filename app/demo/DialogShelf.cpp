/*
 * Builds a demo scene that shows price buttons, a gold panel and buttons that open dialogs on one
 * shelf. Start brings up the screen managers, hangs the shelf template under their canvas, and
 * then fills it from the game data by node path. The helpers look each part up through Find, so
 * the paths here must match the template's node names.
 */
#include "app/demo/DialogShelf.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/screens/home/AdButtons.h"
#include "game/screens/home/GoldPanel.h"
#include "game/screens/home/PriceButton.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/ScreenView.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using TarnGame::ContextManager;
using TarnGame::LTLocalization;

// A missing node and a node without the component are logged alike and both give null; SetText and
// Opens then skip that part and the rest of the shelf is still filled.
template <class T>
T* Find(engine::Node* shelf, const char* path) {
    engine::Node* node = shelf->Find(path);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) engine::Log::Error(std::string("dialog shelf: no ") + path);
    return component;
}

void SetText(engine::Node* shelf, const char* path, const std::string& text) {
    if (auto* label = Find<engine::Text>(shelf, path)) label->SetText(text);
}

// The context type is fixed at compile time, so the click handler captures nothing and does not
// depend on the shelf or the strings passed here. The label is the button's child "Text (1)", as
// in "shelf/Button_sign/Text (1)".
template <class Context>
void Opens(engine::Node* shelf, const char* path, const char* key) {
    SetText(shelf, (std::string(path) + "/Text (1)").c_str(), LTLocalization::GetText(key));
    if (auto* button = Find<engine::Button>(shelf, path))
        button->onClick.Set([] {
            TarnGame::ScreenView::PlayTone("UI_Click");
            ContextManager::Instance().Push<Context>();
        });
}

void Caption(engine::Node* shelf, const char* button, const char* key) {
    SetText(shelf, (std::string(button) + "/caption").c_str(), LTLocalization::GetText(key));
}

// What a purchase on the shelf buys: nothing but the sight of it.
void Bought() { TarnGame::Toast::Show(LTLocalization::GetText("1018")); }

}  // namespace

void DialogShelfScene::Start() {
    // Both managers are set up before the canvas is asked for, since the shelf is created as its
    // child.
    ContextManager::Instance().Init();
    TarnGame::UIManager::Instance().Init();
    engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
    TarnGame::StrategyGameData* data = TarnGame::StrategyGameData::Instance.get();
    if (!canvas || !data) {
        engine::Log::Error("dialog shelf: the scene needs a UIRoot and the game data");
        return;
    }
    engine::Node* shelf = engine::Instantiate("Prefab/Purse/Shelf", canvas);
    if (!shelf) {
        engine::Log::Error("dialog shelf: no template Prefab/Purse/Shelf");
        return;
    }
    auto& units = data->characterDataConfig.characterDataDictionary;
    // The presence check comes before at(), which throws on a missing key. An absent unit leaves a
    // null pointer and its block below is skipped. The pointers are borrowed; the dictionary keeps
    // ownership.
    TarnGame::CharacterData* dear = units.count("102") ? units.at("102").get() : nullptr;
    TarnGame::CharacterData* cheap = units.count("101") ? units.at("101").get() : nullptr;
    for (const char* button : {"shelf/ButtonCoin", "shelf/ButtonDiamond", "shelf/ButtonAds", "shelf/ButtonTop"})
        Caption(shelf, button, "1015");
    Caption(shelf, "shelf/ButtonTickets", "1014");
    if (dear) {
        SetText(shelf, "shelf/unitCaption", LTLocalization::GetText("1015") + ": " + dear->Id);
        Find<TarnGame::ButtonCoin>(shelf, "shelf/ButtonCoin")->Init(dear, Bought, false);
        Find<TarnGame::ButtonDiamond>(shelf, "shelf/ButtonDiamond")->Init(dear, Bought, false);
        Find<TarnGame::ButtonAds>(shelf, "shelf/ButtonAds")->Init(dear, Bought, false);
        // The same class and unit as shelf/ButtonCoin, differing only in the last flag, so the two
        // variants can be compared side by side.
        Find<TarnGame::ButtonCoin>(shelf, "shelf/ButtonTop")->Init(dear, Bought, true);
    }
    if (cheap) {
        SetText(shelf, "shelf/ticketCaption", LTLocalization::GetText("19") + ": " + cheap->Id);
        Find<TarnGame::ButtonAds>(shelf, "shelf/ButtonTickets")->Init(cheap, Bought, false);
        // Takes the same unit as shelf/ButtonTickets but no purchase callback.
        Find<TarnGame::ButtonAdsProgress>(shelf, "shelf/ButtonAdsProgress")->Init(cheap, nullptr);
    }
    if (auto* panel = Find<TarnGame::GoldPanel>(shelf, "shelf/GoldPanel")) panel->Init();
    Opens<TarnGame::SignContext>(shelf, "shelf/Button_sign", "1006");
    Opens<TarnGame::AcitivityContext>(shelf, "shelf/Button_exchange", "2");
    Opens<TarnGame::SettingContext>(shelf, "shelf/Button_settings", "1003");
    Opens<TarnGame::PlayerInformationContext>(shelf, "shelf/Button_hero", "6101");
}

}  // namespace app
