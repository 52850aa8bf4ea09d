#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace TarnGame {
class CombatPlayerItem;
}
namespace TarnGame::StrategyGameKit {
class Character;
}

namespace app {

struct BotPolicy;

// The bot's play in a battle, from what the field and the HUD show: it summons what
// it can afford and the field needs, shoots the bow with a tap where the arc should
// land (off by a little, as a hand is), and walks the hero away from danger. Made
// afresh for each battle; `Frame` runs at the end of every frame of it.
class BattleHand {
public:
    explicit BattleHand(const BotPolicy& policy) : policy_(policy) {}
    void Frame();

    // Whether the hero was seen to fall this battle, and how often.
    int HeroDeaths() const { return heroDeaths_; }

private:
    // The field as a player sees it.
    struct Field {
        float keepX = 0.0f;          // the player's keep
        float nearestToKeep = 1e9f;  // how far the nearest opponent unit stands from it
        int front = 0;               // own units at the front line
        int ranged = 0;              // own units fighting from behind it
        int opponents = 0;           // opponent units standing
    };
    Field LookAtField() const;
    bool Ranged(const TarnGame::CombatPlayerItem& item) const;
    void Summon();
    void Bow();
    void Walk();
    TarnGame::StrategyGameKit::Character* Threat(const TarnGame::StrategyGameKit::Character& hero) const;
    void WatchHero();
    void Lesson();

    const BotPolicy& policy_;
    double nextSummon_ = 0.0;
    // When the bow reads full: the moment the hand will let go.
    std::optional<double> shootAt_;
    double nextLessonTap_ = 0.0;  // real time: the game stands still during a lesson
    // A key this hand holds down (walking the hero), or none.
    const char* held_ = nullptr;
    std::optional<float> heroHome_;
    bool heroDown_ = false;
    int heroDeaths_ = 0;
};

}  // namespace app
