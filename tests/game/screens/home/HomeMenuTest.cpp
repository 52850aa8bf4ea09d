// The home scene on the shipped content: what it sets up, the main menu's buttons,
// the hero standing in his gear, the screen a player comes back to, the sign-in and
// red-point signals, and the back key's quit dialog.
#include <cmath>
#include <functional>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Keys.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/battle/PlayerShootHelper.h"
#include "game/combat/Projectile.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TarnGameData.h"
#include "game/screens/home/HomeSceneMainMenuView.h"
#include "tests/game/screens/home/PurseFixture.h"
#include "game/screens/home/QuitGameView.h"
#include "game/screens/home/SignView.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/services/HomeSceneManager.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UIManager.h"
#include "game/combat/CharacterHurtBox.h"
#include "game/data/TemplateNames.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using TarnGame::ContextManager;
using TarnGame::EnterHomeSceneMode;
using TarnGame::HomeSceneEntry;
using TarnGame::HomeSceneMainMenuView;

// Runs the real home scene on top of the battle fixture. The way in is a static mode that the
// scene reads while it starts, so the fixture clears it before and after each test. Tests open the
// scene with OpenHome, act through Click and Back, which each run frames so the result is ready on
// return, and judge the outcome mainly by the names on the context stack.
class HomeMenuTest : public BattleTest {
protected:
    // The framework data is loaded before the body runs and is initialised only if the load
    // succeeded. The mode is cleared here because it is static and could hold a value from earlier
    // code in the same process.
    HomeMenuTest() : framework_(engine::Resources::Get().Load<TarnGame::TarnScriptableObject>("Data/TarnGameData")) {
        if (framework_) framework_->Init();
        HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none;
    }
    // Clears the mode even when a test stops early on a failed assertion, so the next scene load
    // does not reopen a leftover screen.
    ~HomeMenuTest() override { HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none; }

    // The mode has to be set before the scene loads, since the menu chooses the screens to reopen
    // while it sets itself up. Two frames then run, enough for the hero's battle parts to be gone
    // as well. The result can be null and needs a check. Each call builds the scene anew, so a
    // menu pointer from an earlier call must be replaced by the one returned.
    HomeSceneMainMenuView* OpenHome(EnterHomeSceneMode mode = EnterHomeSceneMode::none) {
        HomeSceneEntry::enterHomeSceneMode = mode;
        engine.Scenes().LoadScene("HomeScene");
        engine.StepFrames(2);
        return HomeSceneMainMenuView::Instance();
    }
    // Lists the screens from the top down. The manager stores them bottom first, hence the reverse
    // iteration. With the mode screen open over the menu the result is ChooseView, then
    // HomeSceneMainMenuView, and front() is the screen the player sees.
    static std::vector<std::string> Stack() {
        std::vector<std::string> names;
        const auto& contexts = ContextManager::Instance().Stack();
        for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) names.push_back((*it)->ViewType->Name);
        return names;
    }
    // A click that finds no target is recorded as a failure with the captured errors, but the test
    // goes on. The frame afterwards lets the opened or closed screen settle before anything is
    // read.
    void Click(const std::string& path) {
        EXPECT_TRUE(engine.GetModule<engine::UiModule>()->Click(path)) << path << "\n" << AllErrors();
        engine.StepFrames(1);
    }
    // Sends a full press: key down, a frame, key up, another frame. Without the release a second
    // call would look like a key still held and not like a new press.
    void Back() {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::KeyDown;
        event.key = engine::KeyFromName("Escape");
        engine.GetModule<engine::InputModule>()->Queue(event);
        engine.StepFrames(1);
        event.kind = engine::InputEvent::Kind::KeyUp;
        engine.GetModule<engine::InputModule>()->Queue(event);
        engine.StepFrames(1);
    }
    // Looks at the whole parent chain, so a child of the hidden menu counts as not shown even if
    // it is switched on itself. A path that does not exist also gives false.
    static bool Shown(HomeSceneMainMenuView& menu, const char* path) {
        engine::Node* node = menu.GetNode()->Find(path);
        return node && node->ActiveInHierarchy();
    }
    // The path must exist on the hero, since the found node is used unchecked. A missing player,
    // skeleton or skin gives an empty string.
    static std::string SkinOf(engine::Node* hero, const char* path) {
        const auto* player = hero->Find(path)->GetComponent<skeleton::SkeletonAnimation>();
        const skeleton::Skeleton* figure = player ? player->GetSkeleton() : nullptr;
        return figure && figure->GetSkin() ? figure->GetSkin()->name : "";
    }
    // Counts projectiles under every root of the active scene, because a shot need not be a child
    // of the hero. The same vector is passed for each root, so the total relies on the search
    // appending to it.
    std::size_t Flying() {
        std::vector<TarnGame::StrategyGameKit::Projectile*> found;
        const engine::Scene& scene = engine.Scenes().Active();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren(found, false);
        return found.size();
    }

private:
    // Holds the loaded framework data for as long as the fixture lives.
    std::shared_ptr<TarnGame::TarnScriptableObject> framework_;
};

TEST_F(HomeMenuTest, TheSceneSetsUpItsBackgroundTheStripAndTheMenu) {
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    ASSERT_NE(TarnGame::HomeSceneManager::Instance(), nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeSceneMainMenuView"}));
    const engine::Scene& scene = engine.Scenes().Active();
    engine::Node* background = nullptr;
    engine::Node* strip = nullptr;
    // The background and the strip are separate roots of the scene and not parts of the menu, so
    // they are found by going through the root names.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (scene.GetRoot(i)->Name() == "bg") background = scene.GetRoot(i);
        if (scene.GetRoot(i)->Name() == "PlayerScroll") strip = scene.GetRoot(i);
    }
    ASSERT_NE(background, nullptr);
    auto* canvas = background->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), engine::Canvas::Mode::ScreenSpaceCamera);
    // A canvas in camera mode needs a camera, and it must be the one of the scene just loaded.
    EXPECT_EQ(canvas->WorldCamera(), engine::Camera::Main());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->LocalPosition(), glm::vec3(0.0f, -1.0f, 0.0f));

    struct Label {
        const char* path;
        const char* key;
    } labels[] = {{"play/Text", "4"}, {"activity/Text", "2"}, {"embattle/Text", "3"}};
    // The expected text is looked up by key, so the check holds in whichever language is active.
    for (const Label& label : labels)
        EXPECT_EQ(menu->GetNode()->Find(label.path)->GetComponent<engine::Text>()->GetText(),
                  TarnGame::LTLocalization::GetText(label.key))
            << label.path;
    for (engine::Button* button : {menu->btn_setting.Get(), menu->btn_signin.Get(), menu->btn_play.Get(),
                                   menu->btn_activity.Get(), menu->btn_embattle.Get()})
        EXPECT_TRUE(button->Interactable()) << button->GetNode()->Name();
    // The red point stays hidden until the unlock signal is posted, which a later test does.
    EXPECT_FALSE(Shown(*menu, "embattle/redpoint"));
    // The flag is false while the menu is the top screen and true while another covers it. The
    // reopening test checks the same rule for each way in.
    EXPECT_FALSE(menu->isStopRaycast);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HomeMenuTest, TheHeroStandsInHisGearWithoutHisBattleParts) {
    // Set before the scene opens, because the hero is dressed while the menu is being built.
    Data().profile.SetWeaponId("1101");
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    engine::Node* hero = menu->obj.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Position(), HomeSceneMainMenuView::kHeroPosition);
    EXPECT_EQ(hero->LocalScale(), glm::vec3(HomeSceneMainMenuView::kHeroScale));
    // The expected skins are read from the same tables the game uses, so a change of skin name in
    // the content does not break the test, while dressing him from the wrong record does.
    EXPECT_EQ(SkinOf(hero, TarnGame::TemplateNames::kHeroBow), Data().weaponConfig.Get("1101").weaponSpriteName);
    EXPECT_EQ(SkinOf(hero, TarnGame::TemplateNames::kHeroBody),
              Data().equipConfig.Get(Data().profile.EquipId()).equipSpriteName);
    engine::Node* body = hero->Find(TarnGame::TemplateNames::kHeroBody);
    EXPECT_EQ(body->GetComponent<engine::Renderer>()->SortingLayerName(), "BackGround");
    EXPECT_FALSE(hero->Find("Shadow")->ActiveSelf());
    // The battle parts went at the end of the frame that built him.
    EXPECT_EQ(hero->GetComponent<TarnGame::StrategyGameKit::Character>(), nullptr);
    EXPECT_EQ(body->GetComponent<TarnGame::StrategyGameKit::CharacterHurtBox>(), nullptr);
    // The shooting helper stays on the hero although the other battle parts are removed, so it has
    // to be told not to shoot.
    auto* archer = hero->GetComponent<TarnGame::PlayerShootHelper>();
    ASSERT_NE(archer, nullptr);
    EXPECT_FALSE(archer->allowShoot);
    // He stands at rest with his bow arm held down and shoots nothing.
    Seconds(3 * TarnGame::PlayerShootHelper::kBeat);
    engine::Node* arm = hero->Find(TarnGame::PlayerShootHelper::kArmPath);
    // Angles that differ by a full turn are the same pose. If the engine reports 300 for a rest
    // angle of -60, the plain difference is 360, and std::remainder brings it to 0.
    EXPECT_NEAR(std::remainder(arm->LocalEulerAngles().z - TarnGame::PlayerShootHelper::kArmRestAngle, 360.0f), 0.0f,
                1e-3f);
    // Three whole beats have passed by now, so a hero who was still allowed to shoot would have
    // had time to do it.
    EXPECT_EQ(Flying(), 0u);
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HomeMenuTest, TheMenuReopensTheScreenThePlayerCameFrom) {
    // Each stack is written top first, as Stack returns it. A screen that normally lies on another
    // brings that one along: MapView comes back with ChooseView beneath it, so closing it leads
    // where the player expects.
    struct Case {
        EnterHomeSceneMode mode;
        std::vector<std::string> stack;
    } cases[] = {
        {EnterHomeSceneMode::none, {"HomeSceneMainMenuView"}},
        {EnterHomeSceneMode::HomeView, {"HomeSceneMainMenuView"}},
        {EnterHomeSceneMode::ChooseModeView, {"ChooseView", "HomeSceneMainMenuView"}},
        {EnterHomeSceneMode::HomeView_Map, {"MapView", "ChooseView", "HomeSceneMainMenuView"}},
        {EnterHomeSceneMode::HomeView_Character, {"PlayerInformationView", "HomeSceneMainMenuView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TarnGame::EnterHomeSceneModeName(c.mode));
        // The cases share one log, so it is emptied first. Otherwise an error from one case would
        // also fail those after it.
        engine::Log::ClearCapture();
        HomeSceneMainMenuView* menu = OpenHome(c.mode);
        ASSERT_NE(menu, nullptr) << AllErrors();
        EXPECT_EQ(Stack(), c.stack);
        // The menu blocks its own input exactly when something lies on top of it, which here means
        // a stack of more than one.
        EXPECT_EQ(menu->isStopRaycast, c.stack.size() > 1);
        EXPECT_TRUE(Errors().empty()) << AllErrors();
    }
}

TEST_F(HomeMenuTest, EachButtonOpensItsScreenOverAHiddenMenu) {
    // The daily gift's calendar runs on the framework's clock and claim timers.
    battletest::AddFrameworkServices(1'700'000'000);
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    // Turns the red point on first, so that its being off after the click below is the work of
    // opening a screen and not just its starting state.
    TarnGame::TarnEventManager::Instance().PostNotification(TarnGame::TarnEventType::UNLOCK_REDPOINT, nullptr);
    EXPECT_TRUE(Shown(*menu, "embattle/redpoint"));

    Click("HomeSceneMainMenuView/play");
    EXPECT_EQ(Stack().front(), "ChooseView");
    EXPECT_FALSE(menu->GetNode()->ActiveSelf());
    EXPECT_TRUE(menu->isStopRaycast);
    // ActiveSelf is used and not Shown, because the whole menu is hidden at this moment and Shown
    // would be false whatever the red point's own state.
    EXPECT_FALSE(menu->GetNode()->Find("embattle/redpoint")->ActiveSelf()) << "opening a screen hides the red point";
    Click("ChooseView/ButtonReturn");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeSceneMainMenuView"}));
    EXPECT_TRUE(menu->GetNode()->ActiveSelf());
    EXPECT_FALSE(menu->isStopRaycast);

    // Each of the other buttons opens its screen over the menu, which comes back when it closes.
    const std::pair<const char*, const char*> buttons[] = {{"embattle", "FightCharacterSelectView"},
                                                           {"btn_setting", "Setting"},
                                                           {"signin", "SignView"},
                                                           {"activity", "AcitivityView"}};
    for (const auto& [button, screen] : buttons) {
        Click(std::string("HomeSceneMainMenuView/") + button);
        EXPECT_EQ(Stack(), (std::vector<std::string>{screen, "HomeSceneMainMenuView"})) << button;
        // Closes the screen through the manager, since the four screens have different ways to
        // close and only the menu's return matters here.
        ContextManager::Instance().Pop();
        engine.StepFrames(1);
        EXPECT_TRUE(menu->GetNode()->ActiveSelf()) << button;
    }
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(HomeMenuTest, NewGearRebuildsTheHeroWhenTheMenuIsUncovered) {
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    // The first figure's address is kept for comparison only. It may no longer be followed once
    // new gear has replaced him.
    engine::Node* first = menu->obj.Get();
    Click("HomeSceneMainMenuView/play");
    Click("ChooseView/ButtonReturn");
    EXPECT_EQ(menu->obj.Get(), first) << "the same gear keeps the same figure";

    // Changing the profile alone does not touch the menu. The new bow is noticed when the menu is
    // uncovered, so the test opens a screen over it and returns.
    Data().profile.SetWeaponId("1102");
    Click("HomeSceneMainMenuView/play");
    Click("ChooseView/ButtonReturn");
    engine.StepFrames(1);
    engine::Node* rebuilt = menu->obj.Get();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, first);
    // The menu remembers the id the hero was built with. Comparing it with the profile is how it
    // can tell new gear from the same gear.
    EXPECT_EQ(menu->currentWeaponId, "1102");
    EXPECT_EQ(SkinOf(rebuilt, TarnGame::TemplateNames::kHeroBow), Data().weaponConfig.Get("1102").weaponSpriteName);
    // Only one hero stands in the scene.
    std::vector<TarnGame::PlayerShootHelper*> archers;
    const engine::Scene& scene = engine.Scenes().Active();
    // Each hero carries one shooting helper, so counting the helpers under all roots counts the
    // heroes. A figure left behind by the rebuild would make it 2.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren(archers, false);
    EXPECT_EQ(archers.size(), 1u);
}

TEST_F(HomeMenuTest, TheSignInButtonGoesOnceTheSevenDaysAreClaimed) {
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    EXPECT_TRUE(Shown(*menu, "signin"));
    // The signal takes the button away at once, on the menu that is already open.
    TarnGame::TarnEventManager::Instance().PostNotification(TarnGame::TarnEventType::DAILYGIFT_END, nullptr);
    EXPECT_FALSE(Shown(*menu, "signin"));

    // The stored flag keeps it gone when the home scene is built again (a restart).
    for (const int stored : {0, 1}) {
        // The flag is written before the scene is built, because the menu reads it at that point.
        // A stored 0 brings the button back on the new menu, and a stored 1 keeps it away, so the
        // result depends on the flag and not on the signal posted above.
        engine::Preferences::SetInt(TarnGame::SignView::kEndKey, stored);
        menu = OpenHome();
        ASSERT_NE(menu, nullptr) << AllErrors();
        EXPECT_EQ(Shown(*menu, "signin"), stored == 0) << stored;
    }
}

TEST_F(HomeMenuTest, BackOnTheBareMenuAsksOnceAndTheDialogCancelsOrQuits) {
    HomeSceneMainMenuView* menu = OpenHome();
    ASSERT_NE(menu, nullptr) << AllErrors();
    Back();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"QuitGameView", "HomeSceneMainMenuView"}));
    ASSERT_NE(TarnGame::QuitGameView::Instance(), nullptr);
    // This pointer is still compared after the dialog has been cancelled and opened again, which
    // works because closing hides the node and keeps it.
    engine::Node* dialog = TarnGame::QuitGameView::Instance()->GetNode();
    EXPECT_EQ(dialog->Find("bg/Text")->GetComponent<engine::Text>()->GetText(), TarnGame::LTLocalization::GetText("17"));
    Back();
    Back();
    // Two more presses leave the stack at the dialog and the menu. If the covered menu still
    // listened, each press would add another dialog.
    EXPECT_EQ(Stack().size(), 2u) << "the covered menu does not answer";

    Click("QuitGameView/bg/cancel");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeSceneMainMenuView"}));
    // Instance is null while the dialog is closed even though its node lives on, so it tells
    // whether the dialog is open and not whether it has been made.
    EXPECT_EQ(TarnGame::QuitGameView::Instance(), nullptr);
    Back();
    ASSERT_NE(TarnGame::QuitGameView::Instance(), nullptr);
    EXPECT_EQ(TarnGame::QuitGameView::Instance()->GetNode(), dialog) << "the dialog is made once per scene";
    // Checked just before the confirm click, so that the request seen after it can only come from
    // that click.
    EXPECT_FALSE(engine::Application::QuitRequested());
    Click("QuitGameView/bg/confirm");
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// Each way out of a battle's screens lands on the home menu with the screen it names on top.
TEST_F(HomeMenuTest, EveryWayOutOfABattleLandsOnTheScreenItNames) {
    using Screens = std::vector<std::string>;
    const Screens map{"MapView", "ChooseView", "HomeSceneMainMenuView"};
    const Screens menu{"HomeSceneMainMenuView"};
    const Screens hero{"PlayerInformationView", "HomeSceneMainMenuView"};
    // The screen is opened by a stored function because the battle it belongs to does not exist
    // when the table is written. Each function runs inside the loop, after its own battle has been
    // started.
    struct Case {
        std::function<void()> open;
        const char* button;
        TarnGame::GameMode mode;
        Screens stack;
    } cases[] = {
        {[] { ContextManager::Instance().Push<TarnGame::WinContext>(); }, "WinView/WinViewBG/ButtonQuit",
         TarnGame::GameMode::MainMission, map},
        {[] { ContextManager::Instance().Push<TarnGame::FailContext>(); }, "FailView/ButtonQuit",
         TarnGame::GameMode::MainMission, map},
        {[] { ContextManager::Instance().Push<TarnGame::FailContext>(); }, "FailView/FailViewBG/ButtonUpgrade",
         TarnGame::GameMode::MainMission, hero},
        {[] { ContextManager::Instance().Push<TarnGame::FailContext>(); }, "FailView/FailViewBG/ButtonSwitchPlayer",
         TarnGame::GameMode::MainMission, menu},
        {[] { ContextManager::Instance().Push<TarnGame::PauseContext>(); }, "PauseView/box_2/Button_suggestion",
         TarnGame::GameMode::MainMission, {"ChooseView", "HomeSceneMainMenuView"}},
        {[] { ContextManager::Instance().Push<TarnGame::StatsContext>(); }, "StatsView/bg/btn_makesure",
         TarnGame::GameMode::Endless, menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each case, so the screen reached comes from the button pressed and not from
        // the mode left by the case before.
        HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none;
        OpenQuiet(c.mode);
        // The scene switcher is added to the battle scene after it has opened and before the
        // button is pressed, so that the way out has it to go through.
        engine::Node::Create("Scenes")->AddComponent<TarnGame::SMSceneManager>();
        c.open();
        engine.StepFrames(1);
        Click(c.button);
        // The change of scene takes several frames. The loop ends as soon as the home scene is
        // active and gives up after 300 frames, and the check below then reports the scene it was
        // stuck in.
        for (int frame = 0; frame < 300 && engine.Scenes().Active().Name() != "HomeScene"; ++frame) engine.StepFrames(1);
        // The cover lifts before the next case starts a battle of its own.
        Seconds(3.0f);
        ASSERT_EQ(engine.Scenes().Active().Name(), "HomeScene") << AllErrors();
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_TRUE(Errors().empty()) << AllErrors();
    }
}

}  // namespace
}  // namespace battletest
