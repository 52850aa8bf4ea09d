/*
 * Fills a gallery template with live samples of the UI kit. Start readies the managers, puts the
 * gallery under the canvas and lets the Show methods fill cells found by name; a missing cell
 * costs only its own sample. Named repeating timers then replay the toasts, raise live ones and
 * float numbers, while Update answers clicks on the world target. What the timers touch later is
 * held in Refs and checked again before use.
 */
#include "app/demo/UiGallery.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ContextManager.h"
#include "game/ui/FloatText.h"
#include "game/ui/HUDText.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiCommonView.h"

namespace app {
namespace {

using TarnGame::LTLocalization;

constexpr const char* kGallery = "Prefab/UiGallery/Gallery";
constexpr float kDialogScale = 0.45f;
constexpr float kToastReplaySeconds = 2.0f;
constexpr float kLiveToastSeconds = 3.0f;
constexpr float kFloatSeconds = 0.45f;
constexpr float kHudSeconds = 0.7f;
// Keys whose texts the toasts and floating texts show.
constexpr const char* kToastKeys[] = {"1029", "22", "21", "13", "1036"};
// Indexed together with kToastKeys by the number that is cast to a ToastStyle, so both arrays must
// follow that enum's order and keep five entries.
constexpr const char* kToastStyleNames[] = {"NONE", "JUMP", "FADE", "DIGITAL", "SCROLL"};

// Logs a missing template and hands back null, so that callers can skip the one sample and go on.
engine::Node* Instantiated(const char* path, engine::Node* parent) {
    engine::Node* node = engine::Instantiate(path, parent);
    if (!node) engine::Log::Error(std::string("UI gallery: no template ") + path);
    return node;
}

void ShowToastText() {
    TarnGame::Toast::Show(LTLocalization::GetText("1018"), TarnGame::ToastStyle::JUMP);
}

// Languages without a case of their own, later additions included, fall to the ARIAL slot.
TarnGame::FontType FontFor(TarnGame::LanguageType language) {
    switch (language) {
        case TarnGame::LanguageType::CN: return TarnGame::FontType::CHINESE;
        case TarnGame::LanguageType::TA: return TarnGame::FontType::ENGLISH6;
        default: return TarnGame::FontType::ARIAL;
    }
}

// A one-line label at x with that width, centred vertically in its row.
void AddLabel(engine::Node* row, const char* name, const std::string& text, glm::vec2 xAndWidth, int size,
              const glm::vec4& color, const std::string& font) {
    engine::Node* node = engine::Node::Create(name, row);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({xAndWidth.x, 0.0f});
    rect->SetSizeDelta({xAndWidth.y, 32.0f});
    auto* label = node->AddComponent<engine::Text>();
    // The label is for reading only, so it is kept out of pointer hits.
    label->SetRaycastTarget(false);
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetFont(font);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    // Thai faces have tall lines for their stacked marks: a row never hides its one line.
    label->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
}

}  // namespace

void UiGallery::Start() {
    // As every scene's first screen: the managers take this scene's UI root.
    TarnGame::ContextManager::Instance().Init();
    // Must come before Canvas() is asked for, since the gallery hangs under the canvas that this
    // manager reports.
    TarnGame::UIManager::Instance().Init();
    engine::Node* canvas = TarnGame::UIManager::Instance().Canvas();
    if (!canvas) {
        engine::Log::Error("UI gallery: the scene has no UIRoot");
        return;
    }
    engine::Node* gallery = Instantiated(kGallery, canvas);
    if (!gallery) return;
    // A scene without this node leaves the Ref empty; FloatHit and Update then do nothing and the
    // rest of the gallery still works.
    target_ = GetNode()->GetScene()->Find("Target");
    ShowDialogs(gallery);
    ShowToasts(gallery);
    ShowLanguages(gallery);
    ShowHudTexts(gallery);
    // Shown at once, as the timer below is given a delay of 3 seconds before its own first toast.
    NextLiveToast();
    ScheduleRepeating("Toasts", kToastReplaySeconds, kToastReplaySeconds, [this] { ReplayToasts(); });
    ScheduleRepeating("LiveToast", kLiveToastSeconds, kLiveToastSeconds, [this] { NextLiveToast(); });
    ScheduleRepeating("Float", 0.1f, kFloatSeconds, [this] { FloatHit(); });
}

void UiGallery::ShowDialogs(engine::Node* gallery) {
    using TarnGame::UiCommonViewContext;
    // Held in a member because OnEnter is given only a reference: the contexts and their callbacks
    // live on after this method returns. The order matters, as entry i goes to the cell named
    // Dialog plus i.
    specimens_ = {
        std::make_shared<UiCommonViewContext>("14", ShowToastText, ShowToastText, 0),
        std::make_shared<UiCommonViewContext>("11", "9", ShowToastText, ShowToastText, 1),
        std::make_shared<UiCommonViewContext>("13", ShowToastText, 2),
        std::make_shared<UiCommonViewContext>("22", "1026", ShowToastText, 3),
    };
    for (std::size_t i = 0; i < specimens_.size(); ++i) {
        engine::Node* cell = gallery->Find("Dialogs/Dialog" + std::to_string(i));
        engine::Node* node = cell ? Instantiated("View/UiCommonView", cell) : nullptr;
        auto* view = node ? node->GetComponent<TarnGame::UiCommonView>() : nullptr;
        if (!view) continue;
        node->SetLocalScale(glm::vec3(kDialogScale, kDialogScale, 1.0f));
        // Entered directly and not through the context stack, so the dialogs stand side by side in
        // their cells.
        view->OnEnter(*specimens_[i]);
    }
}

void UiGallery::ShowToasts(engine::Node* gallery) {
    for (int i = 0; i < 5; ++i) {
        engine::Node* cell = gallery->Find("Toasts/Toast" + std::to_string(i));
        engine::Node* node = cell ? Instantiated("View/Toast", cell) : nullptr;
        auto* toast = node ? node->GetComponent<TarnGame::Toast>() : nullptr;
        // Skipping before either push_back below keeps toasts_ and toastContexts_ the same length,
        // so index i means the same toast in both, even when a cell is missing.
        if (!toast) continue;
        node->SetName(std::string("Toast") + kToastStyleNames[i]);
        // The background is moved to its anchor point so that it sits in the cell.
        if (engine::Node* bg = node->Find("BG"))
            if (auto* rect = bg->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(glm::vec2(0.0f));
        toasts_.push_back(toast);
        toastContexts_.push_back(std::make_shared<TarnGame::ToastContext>(LTLocalization::GetText(kToastKeys[i]),
                                                                          static_cast<TarnGame::ToastStyle>(i)));
    }
    ReplayToasts();
}

// Enters the same toast objects again with their first contexts, so nothing is created on a
// replay. A Ref that no longer yields its toast is passed over.
void UiGallery::ReplayToasts() {
    for (std::size_t i = 0; i < toasts_.size(); ++i)
        if (TarnGame::Toast* toast = toasts_[i].Get()) toast->OnEnter(*toastContexts_[i]);
}

void UiGallery::ShowLanguages(engine::Node* gallery) {
    static constexpr glm::vec4 kGold{0.89f, 0.71f, 0.32f, 1.0f};
    static constexpr glm::vec4 kCream{0.96f, 0.92f, 0.82f, 1.0f};
    int row = 0;
    for (TarnGame::LanguageType language : TarnGame::kAllLanguages) {
        // The row is counted up before the check for a missing cell, so a gap in the template does
        // not shift the later languages onto the wrong rows.
        engine::Node* cell = gallery->Find("Languages/Lang" + std::to_string(row++));
        if (!cell) continue;
        // Stays on show both when the language has no table and when its table lacks the key.
        std::string sample = "(no table)";
        if (const auto table = LTLocalization::LoadTable(language))
            if (auto it = table->LanguageData.find("13"); it != table->LanguageData.end()) sample = it->second;
        const std::string font = TarnGame::UIManager::Instance().GetFont(FontFor(language));
        AddLabel(cell, "Code", TarnGame::LanguageTypeName(language), {-200.0f, 50.0f}, 20, kGold, font);
        AddLabel(cell, "Sample", sample, {30.0f, 400.0f}, 22, kCream, font);
    }
}

void UiGallery::ShowHudTexts(engine::Node* gallery) {
    gold_ = gallery->Find("GoldPanel");
    engine::Node* gold = gold_.Get();
    // Without the panel the timer below is not scheduled, so the gold count stays at zero.
    if (!gold) return;
    auto* hud = gold->AddComponent<TarnGame::HUDText>();
    hud->targetPoint = gold->Find("HUDPoint");
    if (auto controller = engine::Resources::Get().Load<engine::AnimatorController>("Anim/HUDText/Rise"))
        hud->controllers.push_back(controller);
    hud->fonts = {"DejaVu Sans"};
    hud->fontSize = 30;
    hud->color = glm::vec4(1.0f, 0.89f, 0.48f, 1.0f);
    hud_ = hud;
    // The panel and its HUDText are fetched anew on each tick, since either may have gone since
    // Start. The amount label shows the running total, 25, 50, 75, while the rising text shows the
    // step.
    ScheduleRepeating("Hud", 0.2f, kHudSeconds, [this] {
        TarnGame::HUDText* hud = hud_.Get();
        engine::Node* gold = gold_.Get();
        if (!hud || !gold) return;
        gained_ += 25;
        hud->Add("+25", 1.0f, false);
        if (engine::Node* amount = gold->Find("Amount"))
            if (auto* label = amount->GetComponent<engine::Text>()) label->SetText(std::to_string(gained_));
    });
}

void UiGallery::FloatHit() {
    engine::Node* target = target_.Get();
    if (!target) return;
    static constexpr TarnGame::FloatDirection kDirections[] = {TarnGame::FloatDirection::UP, TarnGame::FloatDirection::LEFT,
                                                               TarnGame::FloatDirection::RIGHT};
    // Counted before use, so the first hit is 1: 37 % 90 + 10 gives "-47" to the LEFT, the second
    // gives "-84" to the RIGHT, the third "-31" UP. The damage stays within 10 to 99 and looks
    // varied, yet is the same in every run.
    ++hits_;
    TarnGame::FloatText::Instance().Add("-" + std::to_string(10 + (hits_ * 37) % 90),
                                        target->Position() + glm::vec3(0.0f, 0.9f, 0.0f), kDirections[hits_ % 3]);
}

void UiGallery::NextLiveToast() {
    // The counter is raised after use, so the styles run 0 to 4 and then start over at 0.
    const int style = liveToast_++ % 5;
    TarnGame::Toast::Show(LTLocalization::GetText(kToastKeys[style]), static_cast<TarnGame::ToastStyle>(style));
}

// A tap on the world target (a pointer, or a scripted click on its collider) floats a cheer.
void UiGallery::Update() {
    if (!engine::Input::GetMouseButtonUp(0) || !target_) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec2 world(camera->ScreenToWorldPoint(glm::vec3(engine::Input::MousePosition(), 0.0f)));
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
    // Only a collider on the target node itself counts; one on a child of it would not match.
    if (hit && hit->GetNode() == target_.Get())
        TarnGame::FloatText::Instance().Add(LTLocalization::GetText("1022"), target_->Position() + glm::vec3(0.0f, 1.4f, 0.0f),
                                            TarnGame::FloatDirection::UP);
}

}  // namespace app
