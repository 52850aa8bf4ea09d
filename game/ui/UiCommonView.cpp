/*
 * Runs a confirm/cancel dialog whose texts, callbacks and button layout come from a context
 * object. InitOnce looks up the template's parts, copies the callbacks and the layout, and wires
 * the buttons that layout uses. Fill then localises the texts and shows the matching nodes, so it
 * depends on InitOnce having run. Both reach the context through Shown(), which OnEnter steers by
 * setting shown_ for the length of the call.
 */
#include "game/ui/UiCommonView.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "game/services/AudioManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {
namespace {

// A missing node and a node without the component fail alike, with the path in the error, so
// InitOnce never stores a null part.
template <class T>
T* Part(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    T* part = node ? node->GetComponent<T>() : nullptr;
    if (!part) throw engine::ContentError("UiCommonView template: no " + std::string(path));
    return part;
}

// Translators write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string text) {
    // The search resumes just past the inserted break, so each pair is replaced once: a,
    // backslash, n, b goes from four characters to three.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

// Switches the part's whole node, not just the component; a null part is ignored.
void Show(engine::Component* part, bool shown) {
    if (part) part->GetNode()->SetActive(shown);
}

}  // namespace

UiCommonViewContext::UiCommonViewContext(std::string describeKey, Callback confirm, Callback cancel, std::int32_t layout)
    : BaseContext("UiCommonView"),
      describe(std::move(describeKey)),
      confirmEvent(std::move(confirm)),
      cancelEvent(std::move(cancel)),
      uType(layout) {}

// describe stays empty, which is what Fill takes as the sign for two lines.
UiCommonViewContext::UiCommonViewContext(std::string describe1Key, std::string describe2Key, Callback confirm,
                                         Callback cancel, std::int32_t layout)
    : BaseContext("UiCommonView"),
      describe1(std::move(describe1Key)),
      describe2(std::move(describe2Key)),
      confirmEvent(std::move(confirm)),
      cancelEvent(std::move(cancel)),
      uType(layout) {}

// confirmEvent stays empty, which suits the oneBtn layouts; under a twoBtn layout the confirm
// button would only play its click sound.
UiCommonViewContext::UiCommonViewContext(std::string describeKey, Callback cancel, std::int32_t layout)
    : BaseContext("UiCommonView"), describe(std::move(describeKey)), cancelEvent(std::move(cancel)), uType(layout) {}

UiCommonViewContext::UiCommonViewContext(std::string describe1Key, std::string describe2Key, Callback cancel,
                                         std::int32_t layout)
    : BaseContext("UiCommonView"),
      describe1(std::move(describe1Key)),
      describe2(std::move(describe2Key)),
      cancelEvent(std::move(cancel)),
      uType(layout) {}

UiCommonViewContext* UiCommonView::Shown() const { return shown_ ? shown_ : UiCommonViewContext::Instance(); }

// The callback is looked up at click time in the view's own members, not captured here. An empty
// one is skipped, but the click sound still plays if there is an audio manager.
void UiCommonView::Wire(engine::Button* button, bool confirm) {
    button->onClick.Add([this, confirm] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone("UI_Click");
        const UiCommonViewContext::Callback& callback = confirm ? confirmEvent : cancelEvent;
        if (callback) callback();
    });
}

void UiCommonView::InitOnce() {
    engine::Node* root = GetNode();
    describe = Part<engine::Text>(root, "background/describe");
    describe1 = Part<engine::Text>(root, "background/describe1");
    describe2 = Part<engine::Text>(root, "background/describe2");
    confirmButton = Part<engine::Button>(root, "background/confirm");
    cancelButton = Part<engine::Button>(root, "background/cancel");
    tConfirmButton = Part<engine::Button>(root, "background/tconfirm");
    tCancelButton = Part<engine::Button>(root, "background/tcancel");
    dCancelButton = Part<engine::Button>(root, "background/dcancel");
    UiCommonViewContext* context = Shown();
    if (!context) throw engine::ContentError("UiCommonView shown without a UiCommonViewContext");
    // From here on the buttons and Fill use these copies, so a later change to the context's
    // callbacks or layout does not reach this view.
    confirmEvent = context->confirmEvent;
    cancelEvent = context->cancelEvent;
    uType = context->uType;
    // Clearing the unused keys in the context itself decides what Fill does later: a special
    // layout empties describe and so forces two lines. A normal layout needs a non-empty describe,
    // or Fill would pick the two lines whose keys were just cleared. A value outside the four
    // layouts wires no button, and Fill then shows none.
    switch (static_cast<UiLayoutType>(uType)) {
        case UiLayoutType::normal_twoBtn:
            context->describe1.clear();
            context->describe2.clear();
            Wire(confirmButton.Get(), true);
            Wire(cancelButton.Get(), false);
            break;
        case UiLayoutType::special_twoBtn:
            context->describe.clear();
            Wire(tConfirmButton.Get(), true);
            Wire(tCancelButton.Get(), false);
            break;
        case UiLayoutType::normal_oneBtn:
            context->describe1.clear();
            context->describe2.clear();
            Wire(dCancelButton.Get(), false);
            break;
        case UiLayoutType::special_oneBtn:
            context->describe.clear();
            Wire(dCancelButton.Get(), false);
            break;
    }
}

void UiCommonView::Fill(const UiCommonViewContext& context) {
    const bool twoLines = context.describe.empty();
    Show(describe.Get(), !twoLines);
    Show(describe1.Get(), twoLines);
    Show(describe2.Get(), twoLines);
    if (twoLines) {
        describe1->SetText(WithLineBreaks(LTLocalization::GetText(context.describe1)));
        describe2->SetText(LTLocalization::GetText(context.describe2));
    } else {
        describe->SetText(LTLocalization::GetText(context.describe));
    }
    // Both oneBtn layouts share dCancelButton: a uType of 2 or 3 shows it and hides the other
    // four.
    const auto layout = static_cast<UiLayoutType>(uType);
    Show(confirmButton.Get(), layout == UiLayoutType::normal_twoBtn);
    Show(cancelButton.Get(), layout == UiLayoutType::normal_twoBtn);
    Show(tConfirmButton.Get(), layout == UiLayoutType::special_twoBtn);
    Show(tCancelButton.Get(), layout == UiLayoutType::special_twoBtn);
    Show(dCancelButton.Get(), layout == UiLayoutType::normal_oneBtn || layout == UiLayoutType::special_oneBtn);
}

void UiCommonView::OnEnter(BaseContext& context) {
    // Set before the base call so that anything asking Shown() during it gets this context, and
    // reset at the end so that no pointer to the context is kept. A context of another type casts
    // to null, and Shown() falls back to the published one.
    shown_ = dynamic_cast<UiCommonViewContext*>(&context);
    BaseView::OnEnter(context);
    if (UiCommonViewContext* shown = Shown()) Fill(*shown);
    shown_ = nullptr;
}

void UiCommonView::OnResume(BaseContext& context) { OnEnter(context); }

void UiCommonView::OnExit(BaseContext&) { DestroySelf(); }

void UiCommonView::OnPause(BaseContext&) { DestroySelf(); }

// All eight Ref members are listed; a Ref added to the class belongs here too.
void UiCommonView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(describe);
    remap(describe1);
    remap(describe2);
    remap(confirmButton);
    remap(cancelButton);
    remap(tConfirmButton);
    remap(tCancelButton);
    remap(dCancelButton);
}

}  // namespace TarnGame
