/*
 * Plays battles by itself: it summons the line-up's units in turn, shoots the hero's bow at the
 * nearest opponent and, if asked, loads the scene again once the battle ends. Start launches the
 * timed sequences, while Update tries the bow every frame. A shot goes from DrawBow through ArcTo,
 * which picks the target and the draw speed, to LobPoint, which solves for the launch slope, and
 * then to ArmController::Shoot.
 */
#include "game/battle/BattleAutopilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/battle/ArmController.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/battle/SummonPress.h"
#include "game/combat/AttackMovement.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"

namespace TarnGame {

void BattleAutopilot::Start() {
    // Started before the line-up is checked, so battles go on repeating even with nobody to
    // summon. A negative delay turns the repeat off.
    if (nextBattleDelay >= 0.0f) StartSequence(PlayAgain());
    TakeLineUp();
    if (lineUp_.empty()) {
        engine::Log::Warning("BattleAutopilot: the line-up names no unit of the tables; nobody will be summoned");
        return;
    }
    // PressNext indexes lineUp_ and takes a remainder by its size, so Play must not start on an
    // empty one.
    StartSequence(Play());
}

void BattleAutopilot::TakeLineUp() {
    lineUp_.clear();
    const StrategyGameData* data = StrategyGameData::Instance.get();
    if (!data) return;
    const auto& units = data->characterDataConfig.characterDataDictionary;
    for (const std::string& id : data->fightCandidateConfig.FightCandidateList()) {
        if (const auto found = units.find(id); found != units.end()) {
            lineUp_.push_back(found->second);
        } else {
            // Dropping an unknown id keeps the order of the rest but shortens the list, so Press
            // may then find a different number of buttons.
            engine::Log::Error("BattleAutopilot: the line-up names the unit \"" + id + "\", which the unit table lacks");
        }
    }
}

engine::Sequence BattleAutopilot::Play() {
    for (;;) {
        co_await engine::WaitSeconds(decisionInterval);
        PressNext();
    }
}

engine::Sequence BattleAutopilot::PlayAgain() {
    co_await engine::WaitUntil{[] {
        const FightSceneManager* flow = FightSceneManager::Instance();
        return flow && flow->GameEnd();
    }};
    // Real time: a result screen may stop the game's clock.
    co_await engine::WaitRealSeconds(FightSceneManager::kResultDelay + nextBattleDelay);
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    engine::Log::Debug("BattleAutopilot: the next battle");
    scenes.LoadScene(scenes.Active().Name());
}

void BattleAutopilot::PressNext() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    if (!flow || flow->GameEnd()) return;
    // Saving up for the next unit in turn, rather than taking whatever is affordable,
    // brings the dearer units onto the field too. A short purse is not a press: the
    // refusal sound is for a player's tap.
    const std::shared_ptr<CharacterData>& unit = lineUp_[next_];
    // A failed try leaves next_ alone, so the same unit is tried again after the next interval.
    if (!CanAffordSummon(*unit) || !Press(next_)) return;
    ++summoned_;
    next_ = (next_ + 1) % lineUp_.size();
}

bool BattleAutopilot::Press(std::size_t entry) {
    // The fight screen shows the line-up from its end: entry i is the (n - 1 - i)th button.
    const std::size_t buttons = FightSceneHooks::summonButtonCount ? FightSceneHooks::summonButtonCount() : 0;
    // The mirrored index holds only if both lists have the same length: with 4 buttons, entry 0 is
    // button 3. Otherwise, or with the hooks unset, the unit is summoned directly.
    if (buttons == lineUp_.size() && FightSceneHooks::pressSummonButton)
        return FightSceneHooks::pressSummonButton(buttons - 1 - entry);
    return PressSummon(*this, lineUp_[entry]);
}

using StrategyGameKit::Character;

namespace {

// A unit's aim point as it stands now: the cached one is refreshed only by its own update.
glm::vec3 AimPointOf(const Character& unit) {
    const engine::Node* point = unit.AimPointTransform.Get();
    return point ? point->Position() : unit.AimPoint;
}

bool Alive(const Character* unit) { return unit && !unit->IsDead && unit->GetNode()->ActiveInHierarchy(); }

// How strongly the hero's arrows fall: the world's gravity times their records' scale.
float ArrowGravity(const ArmController& arm) {
    const engine::Physics* physics = engine::Physics::Find();
    const float world = physics ? -physics->Gravity().y : 9.81f;
    float scale = 1.0f;
    if (arm.attackData && StrategyGameData::Instance) {
        const auto& projectiles = StrategyGameData::Instance->attackDataConfig.projectileDataDictionary;
        // Only the first segment is looked up; if it names no projectile, the scale stays 1. World
        // gravity of -10 with a scale of 0.5 gives 5.
        const auto& segments = *StrategyGameKit::SharedSegments(arm.attackData->segments);
        if (!segments.empty())
            if (const auto found = projectiles.find(segments.front()); found != projectiles.end())
                scale = found->second->gravityScale;
    }
    return world * scale;
}

}  // namespace

bool BattleAutopilot::LobPoint(glm::vec3 origin, glm::vec3 target, float speed, float gravity, glm::vec3& aim) {
    const float x = target.x - origin.x;
    const float y = target.y - origin.y;
    if (x <= 0.0f || speed <= 0.0f || gravity <= 0.0f) return false;
    const float v2 = speed * speed;
    // The discriminant of the trajectory equation; negative means out of range at this speed. With
    // speed 10 and gravity 8, a level target 10 away gives 10000 - 6400 = 3600, and one 20 away
    // gives -15600.
    const float root = v2 * v2 - gravity * (gravity * x * x + 2.0f * y * v2);
    if (root < 0.0f) return false;
    // The smaller root is the flatter, quicker arc: (100 - 60) / 80 = 0.5 in that example, against
    // 2 for the high one.
    const float slope = (v2 - std::sqrt(root)) / (gravity * x);
    aim = origin + glm::vec3(1.0f, slope, 0.0f);
    return true;
}

Character* BattleAutopilot::NearestOpponent(glm::vec3 from) {
    const CharacterLoader* loader = CharacterLoader::Instance();
    if (!loader || loader->OpponentTeamList.empty()) return nullptr;
    Character* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Entry 0 is held back as the last resort, so a live unit 9 away is preferred to a base 3
    // away. On equal distances the earlier entry wins.
    for (std::size_t i = 1; i < loader->OpponentTeamList.size(); ++i) {
        Character* unit = loader->OpponentTeamList[i].Get();
        if (!Alive(unit)) continue;
        const float distance = glm::distance(glm::vec2(AimPointOf(*unit)), glm::vec2(from));
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    if (nearest) return nearest;
    Character* base = loader->OpponentTeamList[0].Get();
    return Alive(base) ? base : nullptr;
}

void BattleAutopilot::Update() { DrawBow(); }

bool BattleAutopilot::ArcToNearest(Character& hero, glm::vec3& origin, glm::vec3& aim) {
    return ArcTo(hero, nullptr, origin, aim);
}

bool BattleAutopilot::ArcTo(Character& hero, Character* target, glm::vec3& origin, glm::vec3& aim) {
    auto* arm = hero.GetNode()->GetComponent<ArmController>();
    auto* bow = hero.GetNode()->GetComponent<PlayerController>();
    if (!arm || !bow || arm->IsDestroying() || !arm->weaponData) return false;
    const engine::Node* shoulder = arm->armUnitList.empty() ? nullptr : arm->armUnitList[0].arm.Get();
    // ArmController::Aim measures from this same arm node, so an upward slope solved here becomes
    // the launch angle unchanged.
    origin = shoulder ? shoulder->Position() : hero.AimPoint;
    if (!target) target = NearestOpponent(origin);
    if (!target) return false;
    // The speed the draw gives now; the release a frame later is a shade faster.
    const WeaponData& weapon = *arm->weaponData;
    const float speed = weapon.throwSpeed_min + bow->CurrentSaveProgress * (weapon.throwSpeed_max - weapon.throwSpeed_min);
    return LobPoint(origin, AimPointOf(*target), speed, ArrowGravity(*arm), aim);
}

void BattleAutopilot::DrawBow() {
    const FightSceneManager* flow = FightSceneManager::Instance();
    Character* hero = flow ? flow->Player() : nullptr;
    if (!hero || flow->GameEnd() || engine::Time::TimeScale() == 0.0f) return;
    auto* arm = hero->GetNode()->GetComponent<ArmController>();
    auto* bow = hero->GetNode()->GetComponent<PlayerController>();
    if (!arm || !bow || arm->IsDestroying() || !arm->weaponData) return;
    // Shoot clears AllowShoot only a frame later; until it is seen false the bow still looks
    // ready, and without this flag a second shot would go out. Once it is false, the flag drops
    // and the next full draw counts.
    if (releasing_ && arm->AllowShoot) return;
    releasing_ = false;
    if (!arm->AllowShoot || !bow->BowIsFull) return;
    glm::vec3 origin, aim;
    // With no target, or none in range, the arrow stays drawn and the next frame tries again.
    if (!ArcToNearest(*hero, origin, aim)) return;
    arm->Shoot(aim);
    releasing_ = true;
    ++shots_;
}

}  // namespace TarnGame
