#pragma once
#include <map>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/DamageBox.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnEventManager.h"

namespace combattest {

// A battle field that also records the events posted and the effects and tones
// combat plays, and places damage boxes where a test wants them.
class HitTest : public CombatTest {
protected:
    struct PlayedEffect {
        std::int32_t id;
        glm::vec3 position;
        engine::Node* parent;
    };

    HitTest() {
        listener_ = TarnGame::TarnEventManager::Instance().posted.Add(
            [this](TarnGame::TarnEventType type, engine::Object* sender) { posted.push_back({type, sender}); });
        CombatEffects::playEffect = [this](std::int32_t id, glm::vec3 at, engine::Node* parent, TarnGame::Direction,
                                           const glm::quat*) -> engine::Node* {
            effects.push_back({id, at, parent});
            return effectNode;
        };
        CombatEffects::playTone = [this](const std::string& tone) { tones.push_back(tone); };
    }
    ~HitTest() override {
        TarnGame::TarnEventManager::Instance().posted.Remove(listener_);
        CombatEffects::playEffect = nullptr;
        CombatEffects::playTone = nullptr;
    }

    static std::shared_ptr<TarnGame::NPCData> Variant(const std::string& id) {
        return StrategyGameData::Instance->npcConfig.npcDataDictionary.at(id);
    }
    // An opponent of archetype `id` with its variant `id` + "01" (opponents take their stats from variants).
    Character* Foe(const std::string& id, glm::vec3 position) {
        return Spawn(id, TeamType::Opponent, position, Variant(id + "01"));
    }

    static std::shared_ptr<DamageBoxData> BoxRecord(const std::string& id) {
        return StrategyGameData::Instance->attackDataConfig.damageBoxDataDictionary.at(id);
    }

    // A box of record `id` owned by `owner`, moved to `at`; it casts in the next frame.
    DamageBox* BoxAt(const std::string& id, Character* owner, glm::vec3 at) {
        DamageBox* box = DamageBox::CreateDamageBox(nullptr, BoxRecord(id), owner);
        box->GetNode()->SetPosition(at);
        return box;
    }
    // As above, and one frame for it to hit.
    DamageBox* HitAt(const std::string& id, Character* owner, glm::vec3 at) {
        DamageBox* box = BoxAt(id, owner, at);
        engine.StepFrames(1);
        return box;
    }

    int Posted(TarnGame::TarnEventType type, engine::Object* sender = nullptr) const {
        int count = 0;
        for (const auto& [t, s] : posted) count += t == type && (!sender || s == sender);
        return count;
    }
    int EffectsOf(std::int32_t id) const {
        int count = 0;
        for (const PlayedEffect& e : effects) count += e.id == id;
        return count;
    }
    static int BoxesInUse() {
        TarnGame::Pool* pool = TarnGame::ResourceManager::Instance().FindPool(DamageBox::kPoolName);
        return pool ? pool->ObjectsInUse() : 0;
    }

    std::vector<std::pair<TarnGame::TarnEventType, engine::Object*>> posted;
    std::vector<PlayedEffect> effects;
    std::vector<std::string> tones;
    // What a played effect gives back (none unless a test makes one).
    engine::Node* effectNode = nullptr;

private:
    engine::ListenerId listener_ = 0;
};

// Where a unit's body box stands in the world.
inline glm::vec3 BodyOf(Character* unit) { return unit->GetNode()->Find("Model/BodyBox")->Position(); }

}  // namespace combattest
