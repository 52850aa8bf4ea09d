#pragma once
// The home scene's roster on the shipped content: the carousel of units, the taps and
// swipes a player makes on it, and the unit dialogs it opens.
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/roster/CharacterSelectItem.h"
#include "game/screens/roster/PlayerScrollHelper.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/screens/ScreenFixture.h"

namespace battletest {

class RosterTest : public ScreenTest {
protected:
    RosterTest() : framework_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        if (framework_) framework_->Init();
        TarnGame::HomeSceneEntry::enterHomeSceneMode = TarnGame::EnterHomeSceneMode::none;
    }

    // Shows only `ids` in the carousel (all when empty), then opens the home scene.
    TarnGame::PlayerScrollHelper* OpenHome(const std::vector<std::string>& ids = {}) {
        if (!ids.empty())
            for (const auto& unit : Data().characterDataConfig.characterDataList)
                unit->isMianViewDisplay = std::find(ids.begin(), ids.end(), unit->Id) != ids.end();
        engine.Scenes().LoadScene("HomeScene");
        // The scene loads, its manager places the row, and the row starts.
        engine.StepFrames(3);
        return TarnGame::PlayerScrollHelper::Instance();
    }

    void Pointer(engine::InputEvent::Kind kind, glm::vec2 at) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = at;
        engine.GetModule<engine::InputModule>()->Queue(event);
    }
    // A press at `from`, held `frames` frames while moving evenly to `to`, and a release there.
    void Touch(glm::vec2 from, glm::vec2 to, int frames) {
        Pointer(engine::InputEvent::Kind::PointerMove, from);
        Pointer(engine::InputEvent::Kind::ButtonDown, from);
        engine.StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            Pointer(engine::InputEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(i) / frames));
            engine.StepFrames(1);
        }
        Pointer(engine::InputEvent::Kind::ButtonUp, to);
        engine.StepFrames(1);
    }
    // Where the item stands on screen: the middle of its tap box.
    static glm::vec2 OnScreen(const TarnGame::CharacterSelectItem& item) {
        const glm::vec3 world = item.GetNode()->TransformPoint(glm::vec3(0.0f, 1.0f, 0.0f));
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world));
    }
    void Tap(const TarnGame::CharacterSelectItem& item) { Touch(OnScreen(item), OnScreen(item), 0); }
    static bool Shown(const std::string& path) {
        engine::Node* node = Ui(path);
        return node && node->ActiveInHierarchy() && node->LocalScale().x != 0.0f;
    }
    static std::vector<std::string> ItemIds(const TarnGame::PlayerScrollHelper& scroll) {
        std::vector<std::string> ids;
        for (const auto& item : scroll.itemList) ids.push_back(item.Get()->CharacterId());
        return ids;
    }
    static TarnGame::CharacterSelectItem* Middle(const TarnGame::PlayerScrollHelper& scroll) {
        return scroll.itemList[static_cast<std::size_t>(scroll.CurrentSelectIndex())].Get();
    }

private:
    std::shared_ptr<TarnGame::TarnScriptableObject> framework_;
};

}  // namespace battletest
