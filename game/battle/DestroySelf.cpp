/*
 * Ends a unit's life by a timer, by leaving an area, or by whichever comes first when both are
 * switched on. Both ways meet in Kill, which needs the unit found in OnEnable.
 */
#include "game/battle/DestroySelf.h"

#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "game/combat/Character.h"
#include "game/combat/DamageInfo.h"

namespace TarnGame {

using StrategyGameKit::Character;

void DestroySelf::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    TimeBase = reader.Get<bool>(fields, "TimeBase", TimeBase);
    LifeCycle = reader.Get<float>(fields, "LifeCycle", LifeCycle);
    AreaBase = reader.Get<bool>(fields, "AreaBase", AreaBase);
    // An absent or null area keeps the default, which spans x from -10 to 40 and y from -10 to 10,
    // edges included.
    if (auto area = fields.find("LiveArea"); area != fields.end() && !area->is_null()) {
        if (!area->is_array() || area->size() != 4) reader.Fail("field 'LiveArea' must be [x, y, width, height]");
        LiveArea = {(*area)[0].get<float>(), (*area)[1].get<float>(), (*area)[2].get<float>(), (*area)[3].get<float>()};
    }
}

void DestroySelf::OnEnable() {
    character = GetNode()->GetComponentInParent<Character>();
    if (TimeBase) StartSequence(Expire());
}

engine::Sequence DestroySelf::Expire() {
    co_await engine::WaitSeconds(LifeCycle);
    Kill();
}

void DestroySelf::Kill() {
    Character* unit = character.Get();
    // The unit may have died in battle before its time ran out; a second death must not be started
    // on it.
    if (!unit || unit->IsDead) return;
    unit->SwitchToDeathMovement(StrategyGameKit::DamageInfo(), false);
}

void DestroySelf::Update() {
    if (!AreaBase) return;
    const Character* unit = character.Get();
    if (!unit || unit->IsDead) return;
    const glm::vec3 position = unit->GetNode()->Position();
    if (!LiveArea.Contains(position.x, position.y)) Kill();
}

}  // namespace TarnGame
