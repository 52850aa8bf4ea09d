#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/combat/CharacterEnums.h"

namespace TarnGame::StrategyGameKit {

class Character;

// One side's fighters in the order they joined, its base at element 0.
using Team = std::vector<engine::Ref<Character>>;

// The heights a unit may stand between: the lowest and the highest spawn row.
struct DepthBand {
    float min = 0.0f;
    float max = 0.0f;
};

// What the combat kit asks of the battle it fights in. The battle registers its
// implementation with Install; the kit never names the battle's own classes. Each
// question has a "no battle" answer (an empty optional, a null list, false), and
// the rule that needs it is then left out: a unit on the home screen or in a test
// without a field still animates, walks and takes hits.
class Battlefield {
public:
    virtual ~Battlefield() = default;

    // The team lists every target search walks; null while no unit loader runs.
    virtual const Team* PlayerTeam() const = 0;
    virtual const Team* OpponentTeam() const = 0;
    // The band of ground units (and buildings and bases), and that of flying units.
    virtual std::optional<DepthBand> GroundBand() const = 0;
    virtual std::optional<DepthBand> SkyBand() const = 0;
    // The serial number the next unit takes.
    virtual std::int32_t UnitsMade() const = 0;
    // Where the field ends on the right, when the mode moves it from the default.
    virtual std::optional<float> RightLimit() const = 0;

    // Whether the battle has been decided; nothing moves after that.
    virtual bool GameOver() const = 0;
    // Where `side`'s base stands; none without a battle flow.
    virtual std::optional<glm::vec3> BasePosition(TeamType side) const = 0;
    // The height below which a shot that stays on the ground comes to rest.
    virtual std::optional<float> GroundLineY() const = 0;

    // The enemies of `side`, or null.
    const Team* EnemiesOf(TeamType side) const { return side == TeamType::Opponent ? PlayerTeam() : OpponentTeam(); }
    // The base `side` fights toward.
    std::optional<glm::vec3> EnemyBaseOf(TeamType side) const {
        return BasePosition(side == TeamType::Opponent ? TeamType::Player : TeamType::Opponent);
    }

    // The registered battle, or null.
    static const Battlefield* Current() { return current_; }
    // Registers `field` (null to leave none) and returns the one it replaces.
    static const Battlefield* Install(const Battlefield* field) {
        const Battlefield* previous = current_;
        current_ = field;
        ++installs_;
        return previous;
    }
    // Counts the installs, so what was worked out from one battle's lists is not
    // taken for another's.
    static std::uint64_t Installs() { return installs_; }

private:
    static inline const Battlefield* current_ = nullptr;
    static inline std::uint64_t installs_ = 0;
};

// Registers a battlefield for the scope's lifetime and gives back the previous one.
class ScopedBattlefield {
public:
    explicit ScopedBattlefield(const Battlefield& field) : previous_(Battlefield::Install(&field)) {}
    ~ScopedBattlefield() { Battlefield::Install(previous_); }
    ScopedBattlefield(const ScopedBattlefield&) = delete;
    ScopedBattlefield& operator=(const ScopedBattlefield&) = delete;

private:
    const Battlefield* previous_;
};

}  // namespace TarnGame::StrategyGameKit
