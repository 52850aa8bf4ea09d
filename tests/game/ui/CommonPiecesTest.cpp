/*
 * Puts the shared dialog, the toast and the floating texts on screen from the shipped assets and
 * checks what they show and do. Dialogs and toasts go through the view stack: pushing a context
 * brings up its view, and covering or popping a dialog destroys its node, which the tests look for
 * after stepping a frame. Floating and HUD texts come from pools instead and go back there when
 * their time is up. The last test steps no frames and only matches contexts to their entries in
 * the view table.
 */
#include <cmath>

#include "UiFrameworkFixture.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/ResourceManager.h"
#include "game/ui/FloatText.h"
#include "game/ui/HUDText.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/Toast.h"
#include "game/ui/UiCommonView.h"

using namespace TarnGame;

namespace {

// The dialog, the toast and the floating texts as the game ships them.
class CommonPiecesTest : public UiFrameworkTest {
protected:
    CommonPiecesTest() : UiFrameworkTest(kShipped) {}
    void SetUp() override { StartScene(); }

    engine::Node* Dialog() const { return root->Find("UiCommonView"); }
    // A missing dialog or part counts as hidden. ActiveInHierarchy() also catches a part whose
    // parent is switched off.
    bool Shown(const char* part) const {
        engine::Node* node = Dialog() ? Dialog()->Find(std::string("background/") + part) : nullptr;
        return node && node->ActiveInHierarchy();
    }
    // Unlike Shown(), this needs the dialog and the part to exist.
    std::string TextOf(const char* part) const {
        return Dialog()->Find(std::string("background/") + part)->GetComponent<engine::Text>()->GetText();
    }
    bool Click(const char* part) { return engine::UiModule::Get().Click(std::string("UiCommonView/background/") + part); }

    // Both callbacks count into these through the captured fixture, so dialogs given the same
    // callback share a counter.
    int confirms = 0, cancels = 0;
    UiCommonViewContext::Callback confirm = [this] { ++confirms; };
    UiCommonViewContext::Callback cancel = [this] { ++cancels; };
};

}  // namespace

TEST_F(CommonPiecesTest, EachDialogLayoutShowsItsTextsAndButtons) {
    struct Case {
        std::shared_ptr<UiCommonViewContext> context;
        std::vector<const char*> shown;
        const char* cancelButton;
    };
    // This whole list is walked for each layout, and not just its shown parts, so a layout is also
    // checked for what it must hide.
    const std::vector<const char*> all = {"describe", "describe1", "describe2", "confirm", "cancel", "tconfirm", "tcancel", "dcancel"};
    // The last constructor argument is uType. Types 0 and 2 have one text, 1 and 3 have two; types
    // 0 and 1 have a confirm and a cancel button, 2 and 3 a single button.
    const Case cases[] = {
        {std::make_shared<UiCommonViewContext>("14", confirm, cancel, 0), {"describe", "confirm", "cancel"}, "cancel"},
        {std::make_shared<UiCommonViewContext>("11", "9", confirm, cancel, 1), {"describe1", "describe2", "tconfirm", "tcancel"}, "tcancel"},
        {std::make_shared<UiCommonViewContext>("13", cancel, 2), {"describe", "dcancel"}, "dcancel"},
        {std::make_shared<UiCommonViewContext>("22", "1026", cancel, 3), {"describe1", "describe2", "dcancel"}, "dcancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context->uType);
        confirms = cancels = 0;
        ASSERT_TRUE(Stack().Push(c.context));
        // Wrapping part in a string_view makes std::find compare characters; two const char
        // pointers would be compared by address.
        for (const char* part : all)
            EXPECT_EQ(Shown(part), std::find(c.shown.begin(), c.shown.end(), std::string_view(part)) != c.shown.end()) << part;
        // The two-text layouts leave describe empty and fill describe1 and describe2, so the empty
        // field tells which node holds the first text.
        const char* text = c.context->describe.empty() ? "describe1" : "describe";
        EXPECT_EQ(TextOf(text), LTLocalization::GetText(c.context->describe.empty() ? c.context->describe1 : c.context->describe));
        // Both confirm buttons are tried and the results ignored: only the one this layout shows
        // may count, giving 1 for types 0 and 1 and 0 for types 2 and 3.
        for (const char* button : {"confirm", "tconfirm"}) Click(button);
        EXPECT_EQ(confirms, c.context->uType <= 1 ? 1 : 0) << "a one-button dialog never confirms";
        EXPECT_TRUE(Click(c.cancelButton));
        EXPECT_EQ(cancels, 1);
        Stack().Pop();
        engine.StepFrames(1);
        EXPECT_EQ(Dialog(), nullptr) << "a closed dialog is gone";
    }
}

TEST_F(CommonPiecesTest, ALineBreakWrittenAsBackslashNBreaksTheFirstLine) {
    // The returned text is not used; the lookup goes first because the next line writes into the
    // table directly.
    LTLocalization::GetText("1");
    // In C++ source the doubled backslash leaves two characters, a backslash and an n. They have
    // to reach the screen as one line feed.
    LTLocalization::Instance()->textData["9001"] = "First line\\nsecond line";
    Stack().Push(std::make_shared<UiCommonViewContext>("9001", "1019", confirm, cancel, 1));
    EXPECT_EQ(TextOf("describe1"), "First line\nsecond line");
}

TEST_F(CommonPiecesTest, ADialogUncoveredByAToastIsRebuiltWithItsTextsAndButtons) {
    int laterConfirms = 0;
    Stack().Push(std::make_shared<UiCommonViewContext>("14", confirm, cancel, 0));
    engine::Node* first = Dialog();
    // This dialog gets its own confirm counter, so a first dialog rebuilt with the wrong callback
    // would raise laterConfirms and leave confirms at 0.
    Stack().Push(std::make_shared<UiCommonViewContext>("11", "9", [&] { ++laterConfirms; }, cancel, 1));
    Stack().Push(std::make_shared<ToastContext>("Saved", ToastStyle::NONE));
    engine.StepFrames(1);
    EXPECT_EQ(Dialog(), nullptr) << "covered, a dialog destroys itself";
    // Popping the toast brings back the second dialog at once. Popping that in turn brings back
    // the first, which must return in layout 0 although layout 1 was shown in between.
    Stack().Pop();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(TextOf("describe1"), LTLocalization::GetText("11"));
    Stack().Pop();
    engine.StepFrames(1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_NE(Dialog(), first) << "rebuilt from its template";
    EXPECT_EQ(TextOf("describe"), LTLocalization::GetText("14"));
    EXPECT_TRUE(Shown("describe") && !Shown("describe1"));
    EXPECT_TRUE(Shown("confirm") && Shown("cancel") && !Shown("tconfirm") && !Shown("dcancel"));
    EXPECT_TRUE(Click("confirm"));
    EXPECT_EQ(confirms, 1) << "its own callbacks, not the later dialog's";
    EXPECT_EQ(laterConfirms, 0);
}

TEST_F(CommonPiecesTest, ShowingAToastReplacesWhateverIsOnTop) {
    Stack().Push(std::make_shared<UiCommonViewContext>("14", confirm, cancel, 0));
    Toast::Show("Saved", ToastStyle::NONE);
    // The dialog was pushed first, so a depth of 1 shows that the toast took its place and was not
    // put above it.
    ASSERT_EQ(Stack().Stack().size(), 1u);
    EXPECT_EQ(Stack().PeekStackTopView(), "Toast");
    Toast::Show("Saved again");
    EXPECT_EQ(root->Find("Toast/BG/content")->GetComponent<engine::Text>()->GetText(), "Saved again");
    EXPECT_EQ(Stack().Stack().size(), 1u) << "changing the text pushes nothing";
}

TEST_F(CommonPiecesTest, ToastEntrancesEndWithTheTipShown) {
    struct Case {
        ToastStyle style;
        int axis;  // -1 the toast's own scale, 3 the background's alpha
    };
    for (const Case& c : {Case{ToastStyle::NONE, -1}, Case{ToastStyle::JUMP, -1}, Case{ToastStyle::FADE, 3},
                          Case{ToastStyle::DIGITAL, 1}, Case{ToastStyle::SCROLL, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Toast::Show("Hello", c.style);
        engine::Node* toast = root->Find("Toast");
        ASSERT_NE(toast, nullptr);
        engine::Node* bg = toast->Find("BG");
        engine::Node* tip = toast->Find("BG/tip");
        EXPECT_EQ(toast->Find("BG/content")->GetComponent<engine::Text>()->GetText(), "Hello");
        // An axis of 0 or 1 reads the background's own x or y scale, so DIGITAL is followed in
        // height and SCROLL in width.
        auto value = [&] {
            if (c.axis == 3) return bg->GetComponent<engine::Graphic>()->Color().a;
            return c.axis < 0 ? toast->LocalScale().x : bg->LocalScale()[c.axis];
        };
        // Read before any frame runs, so it is the value the entrance starts from.
        const float first = value();
        int frames = 0;
        // Stops on the frame the tip appears, or after 100. NONE has the tip up already, so the
        // loop body does not run and frames stays 0.
        for (; frames < 100 && !tip->ActiveSelf(); ++frames) engine.StepFrames(1);
        EXPECT_TRUE(tip->ActiveSelf());
        if (c.style == ToastStyle::NONE) {
            EXPECT_EQ(frames, 0) << "no entrance: the tip at once";
        }
        if (c.style == ToastStyle::JUMP) {
            EXPECT_EQ(first, 0.5f);
            EXPECT_EQ(toast->LocalScale(), glm::vec3(1.0f)) << "settled at exactly 1 when the tip shows";
        }
        if (c.style == ToastStyle::DIGITAL || c.style == ToastStyle::SCROLL) {
            EXPECT_EQ(first, 0.0f);
            EXPECT_NEAR(value(), 1.0f, 0.01f);
            // The other axis is 1 - axis: for DIGITAL 1 - 1 = 0 is x, for SCROLL 1 - 0 = 1 is y.
            EXPECT_EQ(bg->LocalScale()[1 - c.axis], 1.0f) << "only one axis opens";
        }
        if (c.style == ToastStyle::FADE) {
            EXPECT_EQ(first, 0.0f);
            EXPECT_GT(value(), 0.8f) << "back near the background's own alpha";
        }
    }
}

TEST_F(CommonPiecesTest, JumpingToastShowsItsTipOnlyOnceSettled) {
    Toast::Show("Jump", ToastStyle::JUMP);
    engine::Node* toast = root->Find("Toast");
    engine::Node* tip = toast->Find("BG/tip");
    float peak = 0.0f;
    // Samples the scale before each step and keeps the largest. The entrance starts at 0.5 and
    // ends at exactly 1, so only a peak above 1 shows the overshoot.
    for (int frame = 0; frame < 60 && !tip->ActiveSelf(); ++frame) {
        EXPECT_FALSE(tip->ActiveSelf());
        peak = std::max(peak, toast->LocalScale().x);
        engine.StepFrames(1);
    }
    EXPECT_GT(peak, 1.08f) << "it overshoots to about 1.1 first";
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(toast->LocalScale().x, 1.0f);
}

TEST_F(CommonPiecesTest, FloatingTextsRiseFadeAndGoBackToTheirPool) {
    Toast::Show("Front", ToastStyle::NONE);
    // Without a parent node the text goes to the view in front, which is why the toast is shown
    // first.
    FloatTextItem* onScreen = FloatText::Instance().Add("-12", glm::vec3(0.0f), FloatDirection::RIGHT);
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->GetNode()->Parent()->Name(), "Toast") << "over the front view";
    engine::Node* panel = engine::Node::Create("Panel", root);
    panel->AddComponent<engine::RectTransform>();
    FloatTextItem* local = FloatText::Instance().Add("+5", panel, glm::vec3(0.0f), glm::vec4(1, 1, 0, 1), 1.0f, 2.0f);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetNode()->LocalScale(), glm::vec3(2.0f));

    const float startX = onScreen->GetNode()->LocalPosition().x;
    // Times are turned into frames at 45 to the second: 0.6 * 45 = 27, then 0.3 * 45 = 13.5, cut
    // to 13. That makes 40 frames in all, so the rising text is still on its way at the second
    // check.
    engine.StepFrames(static_cast<int>(0.6f * 45));
    EXPECT_NEAR(onScreen->GetNode()->LocalPosition().x - startX, FloatTextItem::kSideOffset, 1.0f) << "it hopped right";
    engine.StepFrames(static_cast<int>(0.3f * 45));
    EXPECT_GT(local->GetNode()->LocalPosition().y, 40.0f) << "rising towards 60";
    EXPECT_LT(local->text->Color().a, 1.0f) << "and fading";
    // Another 90 frames outlast both texts. The pointers can still be read afterwards because a
    // finished text is kept in its pool and not destroyed.
    engine.StepFrames(45 * 2);
    EXPECT_TRUE(onScreen->isPooled && local->isPooled);
    EXPECT_FALSE(local->GetNode()->ActiveSelf());
}

TEST_F(CommonPiecesTest, HudTextsGoBackAfterTheirLifeAndASingletonClearsTheOthers) {
    engine::Node* panel = engine::Node::Create("Panel", root);
    panel->AddComponent<engine::RectTransform>();
    auto* hud = panel->AddComponent<HUDText>();
    hud->Add("+1", 0.5f, false);
    hud->Add("+2", 0.5f, false);
    EXPECT_NE(panel->Find("HUDText_+1"), nullptr);
    EXPECT_EQ(panel->Find("HUDText_+2")->GetComponent<engine::RectTransform>()->AnchorMax(), glm::vec2(1.0f));
    hud->Add("+3", 0.5f, true);
    // One frame is far less than the 0.5 second life, so the first two texts are gone because the
    // third was added with true and not because they ran out.
    engine.StepFrames(1);
    EXPECT_EQ(panel->Find("HUDText_+1"), nullptr);
    EXPECT_EQ(panel->Find("HUDText_+2"), nullptr);
    ASSERT_NE(panel->Find("HUDText_+3"), nullptr);
    // At 45 frames to the second this is twice the text's life.
    engine.StepFrames(45);
    EXPECT_EQ(panel->Find("HUDText_+3"), nullptr) << "back in the pool after its life";
    EXPECT_NE(ResourceManager::Instance().FindPool(HUDText::kPoolName), nullptr);
}

TEST_F(CommonPiecesTest, APreparedHudTextHasADressedTextWaitingInThePoolForEachOwner) {
    std::vector<HUDText*> owners;
    for (int i = 0; i < 3; ++i) {
        engine::Node* panel = engine::Node::Create("Panel" + std::to_string(i), root);
        panel->AddComponent<engine::RectTransform>();
        owners.push_back(panel->AddComponent<HUDText>());
        // The first Prepare() of each owner makes room for one more text; the repeated call for
        // owners[0] below must add none.
        owners.back()->Prepare();
    }
    owners[0]->Prepare();  // again, as a pooled unit's next life does
    Pool* pool = ResourceManager::Instance().FindPool(HUDText::kPoolName);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ObjectsInUse(), 0);
    EXPECT_EQ(pool->IdleCount() + pool->SpareCount(), HUDText::kPoolSize + 3 + 1)
        << "one per owner, the pool's own, one kept back";
    for (HUDText* owner : owners) EXPECT_EQ(owner->GetNode()->ChildCount(), 0u) << "no text left under its point";
    std::vector<HUDTextItem*> texts;
    pool->RootObj()->GetComponentsInChildren(texts, true);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(pool->IdleCount() + pool->SpareCount()));
    for (HUDTextItem* text : texts) {
        EXPECT_NE(text->GetComponent<engine::Text>(), nullptr);
        EXPECT_NE(text->GetComponent<engine::Animator>(), nullptr);
    }
    owners[1]->Add("-3", 0.5f, false);
    EXPECT_NE(owners[1]->GetNode()->Find("HUDText_-3"), nullptr);

    engine::Node::Destroy(owners[2]->GetNode());
    engine.StepFrames(1);
    owners[0]->Prepare();
    // The text added for owners[1] is still out, so ObjectsInUse() has to be in the sum this time
    // for the total to match.
    EXPECT_EQ(pool->IdleCount() + pool->SpareCount() + pool->ObjectsInUse(), HUDText::kPoolSize + 3 + 1)
        << "a gone owner's room is not made again";
}

TEST_F(CommonPiecesTest, AHeldDialogButtonSinksAndDarkensUntilReleased) {
    Stack().Push(std::make_shared<UiCommonViewContext>("14", confirm, cancel, 0));
    engine.StepFrames(1);
    engine::Node* button = Dialog()->Find("background/confirm");
    const float restY = button->LocalPosition().y;
    glm::vec2 centre;
    // The rect's centre is in the button's local space, while pointer events are in screen
    // coordinates, hence the conversion.
    ASSERT_TRUE(engine::LocalPointToScreen(button, button->GetComponent<engine::RectTransform>()->Rect().Center(), centre));
    auto& input = *engine.GetModule<engine::InputModule>();
    // The move comes first so that the pointer is over the button when it goes down. No release is
    // queued, so the button stays held over the next six frames.
    for (auto kind : {engine::InputEvent::Kind::PointerMove, engine::InputEvent::Kind::ButtonDown}) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = centre;
        input.Queue(event);
    }
    engine.StepFrames(6);
    EXPECT_FLOAT_EQ(button->LocalPosition().y, restY - 2.0f);
    EXPECT_LT(button->GetComponent<engine::Graphic>()->TintColor().r, 0.8f) << "pressed is darker";
    engine::InputEvent up;
    up.kind = engine::InputEvent::Kind::ButtonUp;
    up.position = centre;
    // Releasing over the same point has to restore the height within one frame and leave a single
    // click counted.
    input.Queue(up);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(button->LocalPosition().y, restY);
    EXPECT_EQ(confirms, 1);
}

TEST_F(CommonPiecesTest, EveryScreensContextFindsItsUiTypeInTheShippedTable) {
    const std::vector<std::pair<std::shared_ptr<BaseContext>, const char*>> contexts = {
        {std::make_shared<HomeSceneMainMenuContext>(), "HomeSceneMainMenuView"}, {std::make_shared<ChooseContext>(), "ChooseView"},
        {std::make_shared<MapContext>(), "MapView"}, {std::make_shared<LevelInfoContext>("1001"), "LevelInfo"},
        {std::make_shared<PlayerInformationContext>(), "PlayerInformationView"},
        {std::make_shared<UpgradePlayerContext>(), "UpgradePlayerView"}, {std::make_shared<UpgradeCoreContext>(), "UpgradeCoreView"},
        {std::make_shared<UnlockPlayerContext>(), "UnlockPlayerView"}, {std::make_shared<SignContext>(), "SignView"},
        {std::make_shared<AcitivityContext>(), "AcitivityView"}, {std::make_shared<AcitivityConfirmContext>(), "AcitivityConfirmView"},
        {std::make_shared<CongratulationContext>(100, "gold1"), "CongratulationView"},
        {std::make_shared<NoDiamondTipContext>(), "NoDiamondTipView"},
        {std::make_shared<CommonTipContext>("14", false, false, false), "CommonTipView"}, {std::make_shared<SettingContext>(), "Setting"},
        {std::make_shared<QuitGameContext>(), "QuitGameView"}, {std::make_shared<RateUsContext>(), "RateUsView"},
        {std::make_shared<FightViewContext>(), "FightView"}, {std::make_shared<FightTestContext>(), "FightViewTest"},
        {std::make_shared<FightCharacterSelectContext>(1), "FightCharacterSelectView"}, {std::make_shared<PauseContext>(), "PauseView"},
        {std::make_shared<WinContext>(), "WinView"}, {std::make_shared<FailContext>(), "FailView"}, {std::make_shared<StatsContext>(), "StatsView"},
        {std::make_shared<ToastContext>("", ToastStyle::NONE), "Toast"},
        {std::make_shared<UiCommonViewContext>("1", cancel, 2), "UiCommonView"}};
    for (const auto& [context, name] : contexts) {
        // ViewType is dereferenced on the next lines, so a missing table entry has to end the test
        // here.
        ASSERT_TRUE(context->ViewType) << name;
        EXPECT_EQ(context->ViewType->Name, name);
        EXPECT_EQ(context->ViewType->Path, std::string("View/") + name);
    }
    // These checks read static state that building the contexts above left behind, such as the
    // level id 1001, the text key 14 and the amount 100.
    EXPECT_EQ(LevelInfoContext::ID, "1001");
    EXPECT_TRUE(FightCharacterSelectContext::a);
    EXPECT_EQ(CommonTipContext::Instance()->textKey, "14");
    EXPECT_EQ(CongratulationContext::Instance()->goldNum, 100);
}
