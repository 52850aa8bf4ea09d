#pragma once
#include <cstdint>

#include "game/combat/Movement.h"
#include "game/framework/Direction.h"

namespace TarnGame::StrategyGameKit {

// Rises to a height under the character's gravity and falls back; on landing
// the character is made to stand up.
class BlastUpMovement : public engine::ComponentT<BlastUpMovement, Movement> {
public:
    void Start() override { characterState = CharacterState::BEATUP; }
    void GainingControl() override { jumpStart = false; }
    bool LosingControl() override;
    bool DoMove() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    float speed = 0.0f;
    float blastHeight = 0.0f;
    std::int32_t direction = static_cast<std::int32_t>(Direction::None);
    bool jumpStart = false;
    float initialVelocity = 0.0f;
    float expectedJumpPeak = 0.0f;
};

// Gets up after a knock-up and steps forward a little.
class StandUpMovement : public engine::ComponentT<StandUpMovement, Movement> {
public:
    static constexpr float moveFrontDistance = 2.5f;

    void Start() override { characterState = CharacterState::STANDUP; }
    void GainingControl() override;
    bool LosingControl() override;
    bool DoMove() override;

    float finalPosition = 0.0f;
    float lerpPosition = 0.0f;
    bool moveFront = false;
};

// A jump along the character's facing.
class AirMovement : public engine::ComponentT<AirMovement, Movement> {
public:
    void Start() override { characterState = CharacterState::AIR; }
    bool LosingControl() override;
    bool DoMove() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    float speed = 0.0f;
    float jumpHeight = 0.0f;
    float initialVelocity = 0.0f;
    bool jumpStart = false;
    float expectedJumpPeak = 0.0f;
    bool showJumpStartedAnimation = false;
};

}  // namespace TarnGame::StrategyGameKit
