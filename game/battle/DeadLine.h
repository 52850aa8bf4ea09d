#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/CharacterLoader.h"

namespace TarnGame {

class CharacterData;

// Endless mode: a player unit that walks off the right edge of the field dies
// there and comes back later as an opponent one level stronger.
class DeadLine : public engine::ComponentT<DeadLine> {
public:
    DeadLine() = default;
    DeadLine(const DeadLine& other) : engine::ComponentT<DeadLine>(other), X(other.X) {}

    // Endless mode: arms a line on every player character and takes it off
    // opponents (a pooled unit may change sides); nothing otherwise.
    static void ApplyFor(StrategyGameKit::Character& character);

    void Init(StrategyGameKit::Character* owner);
    void Clear() { flag = false; }
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    float X = 28.0f;
    engine::Ref<StrategyGameKit::Character> character;
    bool flag = false;
    std::optional<BornConfig> bc;
    std::shared_ptr<CharacterData> characterData;
    std::int32_t level = 0;
};

}  // namespace TarnGame
