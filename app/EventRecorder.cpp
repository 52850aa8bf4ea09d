/*
 * Keeps a JSON log of event bus posts by listening at two points: when an event is posted and when
 * its handlers are done. The first listener appends an entry, and the second adds the player's
 * energy to entries whose event can change it. Both capture this, so the recorder can be neither
 * copied nor left registered after its destruction.
 */
#include "app/EventRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/FightSceneManager.h"
#include "game/framework/TarnEventManager.h"

namespace app {
namespace {

// Names are copied into the JSON and the pointer is not kept, so an entry stays readable after its
// sender is gone. A sender that is neither a node nor a component is written as null, like no
// sender at all.
nlohmann::json DescribeSender(const engine::Object* sender) {
    if (!sender) return nullptr;
    if (const auto* node = dynamic_cast<const engine::Node*>(sender)) return {{"node", node->Name()}};
    if (const auto* component = dynamic_cast<const engine::Component*>(sender)) {
        nlohmann::json described = {{"component", component->TypeName()}};
        if (component->GetNode()) described["node"] = component->GetNode()->Name();
        // A character also names its unit record and its team.
        if (const nlohmann::json battle = TarnGame::DescribeBattleSender(sender); !battle.is_null()) described.update(battle);
        return described;
    }
    return nullptr;
}

// The events after which the player's energy is worth reading: a kill credits it,
// a summon spends it.
bool ChangesEnergy(TarnGame::TarnEventType type) {
    return type == TarnGame::TarnEventType::CHARACTER_DEAD || type == TarnGame::TarnEventType::CHANGE_ENERGY;
}

}  // namespace

EventRecorder::EventRecorder() {
    listener_ = TarnGame::TarnEventManager::Instance().posted.Add([this](TarnGame::TarnEventType type, engine::Object* sender) {
        engine::Engine& engine = engine::Engine::Current();
        events_.push_back({{"frame", engine.FrameCount()},
                           {"gameTime", engine.Timing().GameTime()},
                           {"event", std::string(TarnGame::TarnEventTypeName(type))},
                           {"sender", DescribeSender(sender)}});
        // Keeps an index, not a reference, because later posts can make the array reallocate. If
        // entry 5 is a kill whose handler posts an energy change as entry 6, open_ holds 5, 6; the
        // inner post finishes first and takes 6 from the back, then the kill takes 5.
        if (ChangesEnergy(type)) open_.push_back(events_.size() - 1);
    });
    // Handlers may post in turn, so the entries waiting for their energy nest.
    handledListener_ = TarnGame::TarnEventManager::Instance().handled.Add([this](TarnGame::TarnEventType type, engine::Object*) {
        if (!ChangesEnergy(type) || open_.empty()) return;
        const std::size_t entry = open_.back();
        // Popped before the battle is looked up, so an entry that gets no energy cannot shift the
        // pairing of those below it.
        open_.pop_back();
        if (const TarnGame::FightSceneManager* flow = TarnGame::FightSceneManager::Instance())
            events_[entry]["energy"] = flow->CurrentMp();
    });
}

EventRecorder::~EventRecorder() {
    TarnGame::TarnEventManager::Instance().posted.Remove(listener_);
    TarnGame::TarnEventManager::Instance().handled.Remove(handledListener_);
}

}  // namespace app
