#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {

// A battle fixture that reads and presses the screens under the UI root by path.
class ScreenTest : public BattleTest {
protected:
    // A click on the button at `path` under the UI root, and the frame it is taken in.
    void Click(const std::string& path) {
        EXPECT_TRUE(engine.GetModule<engine::UiModule>()->Click(path)) << path << "\n" << AllErrors();
        engine.StepFrames(1);
    }
    static std::string Top() { return TarnGame::ContextManager::Instance().PeekStackTopView(); }
    static engine::Node* Ui(const std::string& path) {
        engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
        return canvas ? canvas->Find(path) : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        engine::Node* node = Ui(path);
        const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
};

}  // namespace battletest
