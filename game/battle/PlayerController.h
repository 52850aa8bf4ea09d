#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace skeleton {
class SkeletonAnimation;
struct FiredEvent;
struct TrackEntry;
}  // namespace skeleton
namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class ArmController;

// The hero's walking and his bow's draw. The HUD's zones call LeftMove and
// RightMove each frame; keys Z and C do the same. The bow draws itself in a
// cycle set by its animation: at "xing" a shot becomes possible and the draw
// strength starts to grow, at "xingle" the bow is full; a release starts the
// next draw. Body contact with an opponent sets `moveBan`, which pushes the hero
// back on his next frame instead of letting him walk.
class PlayerController : public engine::ComponentT<PlayerController> {
public:
    static constexpr const char* kIdle = "IDLE";
    static constexpr const char* kForward = "MOBILE";
    static constexpr const char* kBack = "BACK";
    static constexpr const char* kDraw = "attack_prepare_bow";
    // The draw strength is full this long after the "xing" mark.
    static constexpr float kFullDrawTime = 1.0f;

    PlayerController() = default;
    // A copy carries the authored skeleton references only.
    PlayerController(const PlayerController& other)
        : engine::ComponentT<PlayerController>(other), Leg(other.Leg), Body(other.Body), Bow(other.Bow) {}
    ~PlayerController() override;

    // Takes the skeletons, the hero and his walking speeds, and starts the bow's cycle.
    void Init();
    // `status` 0: the zone is held (walk); 1: released (stand); anything else does nothing.
    void LeftMove(int status);
    void RightMove(int status);
    // Starts a new draw.
    void WaitAttackOver();
    bool Initialized() const { return initialized_; }
    // The hero's draw progress (0 to 1), or a negative value once he has no controller
    // (after his death), which the draw-strength gauge reads as "leave it alone".
    static float SaveProgressOf(const StrategyGameKit::Character& hero);

    void Update() override;
    void OnDestroy() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Node> Leg;
    engine::Ref<engine::Node> Body;
    engine::Ref<engine::Node> Bow;
    engine::Ref<ArmController> armController;
    engine::Ref<skeleton::SkeletonAnimation> legAnimation;
    engine::Ref<skeleton::SkeletonAnimation> bodyAnimation;
    engine::Ref<skeleton::SkeletonAnimation> bowAnimation;
    engine::Ref<StrategyGameKit::Character> character;
    float speed_forward = 0.0f;
    float speed_back = 0.0f;
    bool StartSavePower = false;
    float currentSaveTime = 0.0f;
    float CurrentSaveProgress = 0.0f;
    bool BowIsFull = false;
    bool moveBan = false;

private:
    void OnBowEvent(const skeleton::TrackEntry& entry, const skeleton::FiredEvent& fired);
    void Walk(std::string_view legAnimationName, float step);
    void PlayLeg(std::string_view name);
    void ReadKeys(float frameTime);
    void GrowDraw(float frameTime);
    void HoldFullBow();
    void Unsubscribe();

    engine::Ref<skeleton::SkeletonAnimation> subscribedBow_;
    engine::ListenerId bowListener_ = 0;
    bool initialized_ = false;
};

}  // namespace TarnGame
