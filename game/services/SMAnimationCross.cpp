/*
 * Drives a door transition on top of PixelateTransition's phases. Prepare closes the door for
 * covering and opens it for uncovering, showing the loading node in between if showCircle is set.
 * Update turns the spinner and ends the transition once the opening clip has played through.
 */
#include "game/services/SMAnimationCross.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/TemplateReader.h"

namespace TarnGame {

void SMAnimationCross::Awake() { FindParts(); }

void SMAnimationCross::FindParts() {
    if (doorAnimator.Get() && lodingObj.Get() && loadTran.Get()) return;
    engine::Node* node = GetNode();
    if (engine::Node* door = node->Find("Canvas/animation")) doorAnimator = door->GetComponent<engine::Animator>();
    lodingObj = node->Find("Canvas/loading");
    loadTran = node->Find("Canvas/loading/load");
}

void SMAnimationCross::Prepare(Phase phase) {
    PixelateTransition::Prepare(phase);
    if (phase == Phase::Covering) {
        // Gives parts that Awake did not find another chance; any still absent are skipped below.
        FindParts();
        if (!doorAnimator.Get() || !lodingObj.Get() || !loadTran.Get())
            engine::Log::Warning("the door transition lacks its door animator, loading node or spinner");
    }
    const bool closing = phase == Phase::Covering;
    // Phases other than covering and uncovering leave the door and loading node as they are.
    if (!closing && phase != Phase::Uncovering) return;
    if (engine::Animator* door = doorAnimator.Get()) door->Play(closing ? kDoorClose : kDoorOpen);
    if (engine::Node* loading = lodingObj.Get()) loading->SetActive(closing && showCircle);
}

void SMAnimationCross::Update() {
    PixelateTransition::Update();
    // Checked after the base update, so nothing below touches the parts of a node already being
    // destroyed.
    if (!GetNode() || GetNode()->IsDestroying()) return;
    engine::Node* loading = lodingObj.Get();
    if (loading && !showCircle) loading->SetActive(false);
    if (engine::Node* spinner = loadTran.Get(); spinner && loading && loading->ActiveSelf()) {
        // Unscaled time keeps the spinner turning when game time is slowed or stopped. The speed
        // is in turns per second: 0.5 gives 180 degrees.
        spinAngle_ -= 360.0f * spinnerSpeed * engine::Engine::Current().Timing().UnscaledDeltaTime();
        // Keeps the angle small over a long load: -365 becomes -5, the same pose.
        if (spinAngle_ < -360.0f) spinAngle_ += 360.0f;
        spinner->SetLocalEulerAngles({0.0f, 0.0f, spinAngle_});
    }
    const engine::Animator* door = doorAnimator.Get();
    // The state test matters because the closing clip's time may also be past 1, which would end
    // the transition early.
    if (CurrentPhase() == Phase::Uncovering && door && door->IsInState(kDoorOpen) && door->NormalizedTime() > 1.0f)
        Finish();
}

void SMAnimationCross::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    PixelateTransition::Read(fields, reader);
    spinnerSpeed = reader.Get<float>(fields, "spinnerSpeed", spinnerSpeed);
}

}  // namespace TarnGame
