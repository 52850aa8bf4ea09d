/*
 * Turns the four view operations into animator triggers through Fire, which does nothing without
 * an animator. The animator comes from the template's field or, failing that, from the view's own
 * node in Awake.
 */
#include "game/ui/AnimateView.h"

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"

namespace TarnGame {

void AnimateView::Fire(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void AnimateView::OnEnter(BaseContext&) { Fire("OnEnter"); }
void AnimateView::OnExit(BaseContext&) { Fire("OnExit"); }
void AnimateView::OnPause(BaseContext&) { Fire("OnPause"); }
void AnimateView::OnResume(BaseContext&) { Fire("OnResume"); }

void AnimateView::Awake() {
    if (!_animator) _animator = GetNode()->GetComponent<engine::Animator>();
}

void AnimateView::RemapRefs(const engine::RefRemap& remap) {
    // The base remaps the mask reference; leaving this call out would skip it.
    BaseView::RemapRefs(remap);
    remap(_animator);
}

void AnimateView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    BaseView::Read(fields, reader);
    reader.ComponentRef(_animator, fields, "animator");
}

}  // namespace TarnGame
