/*
 * Turns keys and button calls into the hero's walking, and the bow's animation events into the
 * growing power of a shot. Init has to run first: it resolves the three skeletons and subscribes
 * to the bow, and movement and Update do nothing until it has finished. The bow's "xing" event
 * opens a draw, Update then grows CurrentSaveProgress each frame, and other code reads it through
 * SaveProgressOf. WaitAttackOver ends the growth and readies body and bow for the next shot.
 */
#include "game/battle/PlayerController.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/battle/ArmController.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TimeManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {

using StrategyGameKit::Character;

namespace {

constexpr const char* kKeyBack = "Z";
constexpr const char* kKeyForward = "C";
// Pushed back this many times his walking speed when an opponent's body blocks him.
constexpr float kPushBackRate = 3.0f;

skeleton::SkeletonAnimation* PlayerOf(const engine::Ref<engine::Node>& node, const char* field,
                                      const engine::Node& owner) {
    auto* player = node ? node->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
    if (!player)
        throw engine::ContentError("PlayerController on \"" + owner.Name() + "\": '" + field +
                                   "' names no node with a skeleton");
    return player;
}

void Loop(skeleton::SkeletonAnimation* player, std::string_view name) {
    if (!player) return;
    // Loop flag first: naming the animation already playing then leaves it running.
    player->SetLoop(true);
    player->SetAnimationName(name);
}

}  // namespace

// The bow's listener captures this object, so it must be gone before the object is. After
// OnDestroy this second call finds nothing to remove.
PlayerController::~PlayerController() { Unsubscribe(); }

void PlayerController::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.NodeRef(Leg, fields, "Leg");
    reader.NodeRef(Body, fields, "Body");
    reader.NodeRef(Bow, fields, "Bow");
}

void PlayerController::RemapRefs(const engine::RefRemap& remap) {
    remap(Leg);
    remap(Body);
    remap(Bow);
}

void PlayerController::Init() {
    engine::Node* node = GetNode();
    legAnimation = PlayerOf(Leg, "Leg", *node);
    bodyAnimation = PlayerOf(Body, "Body", *node);
    bowAnimation = PlayerOf(Bow, "Bow", *node);
    character = node->GetComponent<Character>();
    armController = node->GetComponent<ArmController>();
    const StrategyGameData& data = *StrategyGameData::Instance;
    speed_forward = data.globalDataConfig.HeroSpeedRight();
    speed_back = data.globalDataConfig.HeroSpeedLeft();
    moveBan = false;
    StartSavePower = false;
    currentSaveTime = 0.0f;
    CurrentSaveProgress = 0.0f;
    BowIsFull = false;

    bowAnimation->SetLoop(false);
    WaitAttackOver();
    // Init may run again; without this the old listener would stay and each bow event would be
    // handled twice.
    Unsubscribe();
    // Kept apart from the public bowAnimation, so the listener is taken off the skeleton it was
    // added to even if that field has changed since.
    subscribedBow_ = bowAnimation;
    bowListener_ = bowAnimation->GetAnimationState().EventFired.Add(
        [this](const skeleton::TrackEntry& entry, const skeleton::FiredEvent& fired) { OnBowEvent(entry, fired); });
    initialized_ = true;
}

void PlayerController::Unsubscribe() {
    if (skeleton::SkeletonAnimation* bow = subscribedBow_.Get(); bow && bowListener_)
        bow->GetAnimationState().EventFired.Remove(bowListener_);
    bowListener_ = 0;
    subscribedBow_.Reset();
}

void PlayerController::OnDestroy() { Unsubscribe(); }

void PlayerController::WaitAttackOver() {
    for (skeleton::SkeletonAnimation* player : {bodyAnimation.Get(), bowAnimation.Get()}) {
        if (!player) continue;
        player->SetAnimation(kIdle, true);
        player->SetAnimation(kDraw, false);
    }
    // Power stops growing here; currentSaveTime keeps its value until the next "xing" sets it to
    // zero.
    StartSavePower = false;
}

void PlayerController::OnBowEvent(const skeleton::TrackEntry&, const skeleton::FiredEvent& fired) {
    const std::string& name = fired.Name();
    if (name == "xing") {
        StartSavePower = true;
        currentSaveTime = 0.0f;
        if (Character* hero = character.Get())
            if (StrategyGameKit::AttackMovement* attacks = hero->Attacks()) attacks->FinishAttackJudge();
        if (ArmController* arm = armController.Get()) arm->AllowShoot = true;
        // Posted last, so a listener finds the draw already open and the arm allowed to shoot.
        TarnEventManager::Instance().PostNotification(TarnEventType::START_LA_GONG, this);
    } else if (name == "xingle") {
        BowIsFull = true;
    }
}

void PlayerController::PlayLeg(std::string_view name) { Loop(legAnimation.Get(), name); }

void PlayerController::Walk(std::string_view legAnimationName, float step) {
    // A ban holds back only the shift; the legs still play their walk.
    PlayLeg(legAnimationName);
    if (!moveBan)
        if (Character* hero = character.Get()) hero->Translate(step, 0.0f);
}

void PlayerController::LeftMove(int status) {
    if (!initialized_) return;
    // Status 0 walks for one frame's time, so it has to be repeated each frame to keep moving;
    // status 1 stands still, and other values do nothing.
    if (status == 0) Walk(kBack, -speed_back * TimeManager::FrameTime());
    else if (status == 1) PlayLeg(kIdle);
}

void PlayerController::RightMove(int status) {
    if (!initialized_) return;
    if (status == 0) Walk(kForward, speed_forward * TimeManager::FrameTime());
    else if (status == 1) PlayLeg(kIdle);
}

void PlayerController::ReadKeys(float frameTime) {
    // The animation changes once, on the press, while the shift below repeats for as long as the
    // key is held.
    if (engine::Input::GetKeyDown(kKeyBack)) PlayLeg(kBack);
    if (engine::Input::GetKeyDown(kKeyForward)) PlayLeg(kForward);
    Character* hero = character.Get();
    if (hero && !moveBan) {
        if (engine::Input::GetKey(kKeyBack)) hero->Translate(-speed_back * frameTime, 0.0f);
        if (engine::Input::GetKey(kKeyForward)) hero->Translate(speed_forward * frameTime, 0.0f);
    }
    if (engine::Input::GetKeyUp(kKeyBack) || engine::Input::GetKeyUp(kKeyForward)) PlayLeg(kIdle);
}

void PlayerController::GrowDraw(float frameTime) {
    if (!StartSavePower) return;
    // The time is capped so that progress stops at a full draw. Progress is the cube of the time,
    // slow at first and then steep: if the cap allows them, 0.5 s gives 0.125 and 1 s gives 1.
    currentSaveTime = std::min(currentSaveTime + frameTime, kFullDrawTime);
    CurrentSaveProgress = currentSaveTime * currentSaveTime * currentSaveTime;
}

void PlayerController::HoldFullBow() {
    skeleton::SkeletonAnimation* leg = legAnimation.Get();
    if (!leg) return;
    // The upper body walks or stands with the legs while it holds the drawn bow.
    const std::string& walking = leg->AnimationName();
    // Other leg animations leave the body as it is.
    if (walking == kIdle || walking == kForward || walking == kBack) Loop(bodyAnimation.Get(), walking);
}

void PlayerController::Update() {
    if (!initialized_) return;
    const float frameTime = TimeManager::FrameTime();
    // The keys are read before the ban is lifted, so a ban set since the last frame blocks them
    // for this one.
    ReadKeys(frameTime);
    GrowDraw(frameTime);
    if (moveBan) {
        // With speed_back 2 and a frame of 0.02 s he moves 3 * 2 * 0.02 = 0.12 back. The ban is
        // then dropped, so whatever blocks him must set it again each frame.
        if (Character* hero = character.Get()) hero->Translate(-kPushBackRate * speed_back * frameTime, 0.0f);
        moveBan = false;
    }
    // Comes after ReadKeys so that the body follows the leg animation chosen in this frame.
    if (BowIsFull) HoldFullBow();
}

float PlayerController::SaveProgressOf(const StrategyGameKit::Character& hero) {
    const auto* controller = hero.GetNode()->GetComponent<PlayerController>();
    // Real progress is never below zero, so -1 can mean that there is no controller; one being
    // destroyed counts as none.
    if (!controller || controller->IsDestroying()) return -1.0f;
    return controller->CurrentSaveProgress;
}

}  // namespace TarnGame
