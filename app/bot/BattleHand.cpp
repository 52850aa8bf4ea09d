#include "app/bot/BattleHand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/bot/BotPolicy.h"
#include "app/bot/ScreenHand.h"
#include "engine/core/Node.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/battle/ArmController.h"
#include "game/battle/BattleAutopilot.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Character.h"
#include "game/data/CharacterData.h"
#include "game/screens/battle/CombatPlayerItem.h"
#include "game/screens/battle/FightView.h"

namespace app {

using TarnGame::StrategyGameKit::Character;

namespace {

constexpr const char* kWalkBack = "Z";
constexpr const char* kWalkForward = "C";
// A point of the battlefield clear of the HUD, for a tap that only has to land on the field.
constexpr glm::vec2 kFieldMiddle{900.0f, 420.0f};

bool Standing(const Character* unit) { return unit && !unit->IsDead && unit->GetNode()->ActiveInHierarchy(); }

float XOf(const Character& unit) { return unit.GetNode()->Position().x; }

// The battle is on and the player can act in it.
bool Playing(const TarnGame::FightSceneManager* flow) {
    return flow && !flow->GameEnd() && engine::Time::TimeScale() != 0.0f;
}

}  // namespace

void BattleHand::Frame() {
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    WatchHero();
    if (flow && !flow->GameEnd() && engine::Time::TimeScale() == 0.0f) {
        Lesson();
        return;
    }
    if (!Playing(flow)) {
        if (held_ && (!flow || flow->GameEnd())) {
            ScreenHand::Hold(held_, false);
            held_ = nullptr;
        }
        return;
    }
    const double now = engine::Time::GameTime();
    if (now >= nextSummon_) {
        Summon();
        nextSummon_ = now + policy_.summonInterval + engine::Random::Range(-policy_.summonJitter, policy_.summonJitter);
    }
    Bow();
    Walk();
}

// The first battle's lessons stop the game: one shows a tip over an opponent and
// waits for a tap on the field, the other dims all but the first summon button and
// waits for it. A player does as asked, after a moment's reading.
void BattleHand::Lesson() {
    const TarnGame::FightView* hud = TarnGame::FightView::Instance();
    const double now = engine::Time::UnscaledTime();
    if (!hud || now < nextLessonTap_) return;
    nextLessonTap_ = now + policy_.lessonPause;
    engine::Node* screen = hud->GetNode();
    if (const engine::Node* dim = screen->Find("GuideMask"); dim && dim->ActiveInHierarchy()) {
        ScreenHand::Key("1");
        return;
    }
    for (std::size_t i = 0; i < screen->ChildCount(); ++i) {
        const engine::Node* child = screen->GetChild(i);
        const std::string& name = child->Name();
        if (child->ActiveInHierarchy() && name.size() >= 8 && name.compare(name.size() - 8, 8, "GuideTip") == 0) {
            ScreenHand::TapAt(kFieldMiddle);
            return;
        }
    }
}

void BattleHand::WatchHero() {
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    const Character* hero = flow ? flow->Player() : nullptr;
    const bool down = hero && hero->IsDead;
    if (down && !heroDown_) ++heroDeaths_;
    heroDown_ = down;
}

BattleHand::Field BattleHand::LookAtField() const {
    Field field;
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    const TarnGame::CharacterLoader* loader = TarnGame::CharacterLoader::Instance();
    if (!flow || !loader) return field;
    field.keepX = flow->playerBasePosition.x;
    const Character* hero = flow->Player();
    for (std::size_t i = 1; i < loader->OpponentTeamList.size(); ++i) {
        const Character* unit = loader->OpponentTeamList[i].Get();
        if (!Standing(unit)) continue;
        ++field.opponents;
        field.nearestToKeep = std::min(field.nearestToKeep, XOf(*unit) - field.keepX);
    }
    for (std::size_t i = 1; i < loader->PlayerTeamList.size(); ++i) {
        const Character* unit = loader->PlayerTeamList[i].Get();
        if (!Standing(unit) || unit == hero || !unit->CharacterData()) continue;
        if (unit->CharacterData()->attackDistance_1 >= policy_.rangedReach) ++field.ranged;
        else ++field.front;
    }
    return field;
}

bool BattleHand::Ranged(const TarnGame::CombatPlayerItem& item) const {
    return item.characterData && item.characterData->attackDistance_1 >= policy_.rangedReach;
}

// Front-line units while opponents press the keep or the line is thin; ranged ones
// behind a line that holds. Of the kind wanted, the dearest button the energy covers;
// when the bar has none of that kind, any. A kind wanted but not yet affordable is
// saved for.
void BattleHand::Summon() {
    const TarnGame::FightView* hud = TarnGame::FightView::Instance();
    if (!hud) return;
    const Field field = LookAtField();
    const bool wantRanged = field.nearestToKeep > policy_.keepDanger && field.front > 0 &&
                            static_cast<float>(field.ranged) < policy_.rangedPerFront * static_cast<float>(field.front);
    const auto& buttons = hud->Buttons();
    bool barHasKind = false;
    int best = -1;
    float bestCost = -1.0f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TarnGame::CombatPlayerItem* item = buttons[i].Get();
        if (!item || !item->GetNode()->ActiveInHierarchy() || !item->characterData) continue;
        if (Ranged(*item) != wantRanged) continue;
        barHasKind = true;
        const float cost = item->characterData->mpConsume;
        if (item->Affordable() && cost > bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    if (best < 0 && !barHasKind) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const TarnGame::CombatPlayerItem* item = buttons[i].Get();
            if (!item || !item->GetNode()->ActiveInHierarchy() || !item->Affordable()) continue;
            if (item->characterData->mpConsume > bestCost) {
                best = static_cast<int>(i);
                bestCost = item->characterData->mpConsume;
            }
        }
    }
    // Keys 1 to 8 press the bar's buttons from the left.
    if (best >= 0 && best < 8) ScreenHand::Key(std::to_string(best + 1));
}

// When the gauge shows a full draw, the hand taps (after a moment) a point on the
// line the arc needs, turned by a small error: the arm points at the tap.
void BattleHand::Bow() {
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    Character* hero = flow->Player();
    if (!Standing(hero)) return;
    const auto* arm = hero->GetNode()->GetComponent<TarnGame::ArmController>();
    const auto* bow = hero->GetNode()->GetComponent<TarnGame::PlayerController>();
    if (!arm || !bow || !arm->AllowShoot || !bow->BowIsFull) {
        shootAt_.reset();
        return;
    }
    const double now = engine::Time::GameTime();
    if (!shootAt_) {
        shootAt_ = now + engine::Random::Range(policy_.reactionMin, policy_.reactionMax);
        return;
    }
    if (now < *shootAt_) return;
    glm::vec3 origin, aim;
    if (!TarnGame::BattleAutopilot::ArcTo(*hero, Threat(*hero), origin, aim)) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float error = glm::radians(engine::Random::Range(-policy_.aimError, policy_.aimError));
    const glm::vec2 line = glm::vec2(aim - origin);
    const float turn = std::atan2(line.y, line.x) + error;
    const glm::vec2 direction(std::cos(turn), std::sin(turn));
    // The farthest point along the line that is still on the field, as a finger would pick.
    for (float reach = 12.0f; reach >= 1.0f; reach -= 1.0f) {
        const glm::vec3 world = origin + glm::vec3(direction * reach, 0.0f);
        const glm::vec2 screen = glm::vec2(camera->WorldToScreenPoint(world));
        if (screen.x < 0.0f || screen.x > 1280.0f || screen.y > 720.0f) continue;
        if (!TarnGame::ArmController::OnField(screen)) continue;
        ScreenHand::TapAt(screen);
        shootAt_.reset();
        return;
    }
}

// The opponent whose reach comes nearest to the hero, when one stands within
// `heroDanger` of him: the one a player shoots first. None otherwise (the nearest is shot).
Character* BattleHand::Threat(const Character& hero) const {
    const TarnGame::CharacterLoader* loader = TarnGame::CharacterLoader::Instance();
    if (!loader) return nullptr;
    Character* threat = nullptr;
    float closest = policy_.heroDanger;
    for (std::size_t i = 1; i < loader->OpponentTeamList.size(); ++i) {
        Character* unit = loader->OpponentTeamList[i].Get();
        if (!Standing(unit) || !unit->CharacterData()) continue;
        const float outside = std::abs(XOf(*unit) - XOf(hero)) - unit->CharacterData()->attackDistance_1;
        if (outside < closest) {
            closest = outside;
            threat = unit;
        }
    }
    return threat;
}

// Backs the hero off from an opponent close by, and walks him back to where he began
// once the way is clear.
void BattleHand::Walk() {
    const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance();
    const TarnGame::CharacterLoader* loader = TarnGame::CharacterLoader::Instance();
    const Character* hero = flow->Player();
    const char* want = nullptr;
    if (Standing(hero) && loader) {
        const float x = XOf(*hero);
        if (!heroHome_) heroHome_ = x;
        // How far the hero stands outside the reach of the nearest threat (negative: within it).
        float nearest = 1e9f;
        for (std::size_t i = 1; i < loader->OpponentTeamList.size(); ++i)
            if (const Character* unit = loader->OpponentTeamList[i].Get(); Standing(unit)) {
                const float reach = unit->CharacterData() ? unit->CharacterData()->attackDistance_1 : 0.0f;
                nearest = std::min(nearest, std::abs(XOf(*unit) - x) - reach);
            }
        const bool roomBehind = x > flow->playerBasePosition.x + 0.5f;
        if (nearest < policy_.heroDanger && roomBehind) want = kWalkBack;
        else if (held_ == kWalkBack && nearest < policy_.heroSafe && roomBehind) want = kWalkBack;
        else if (nearest >= policy_.heroSafe && x < *heroHome_ - 0.25f) want = kWalkForward;
    }
    if (want == held_) return;
    if (held_) ScreenHand::Hold(held_, false);
    if (want) ScreenHand::Hold(want, true);
    held_ = want;
}

}  // namespace app
