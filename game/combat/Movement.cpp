/*
 * Binds a movement to its owning character and keeps that reference right when references are
 * remapped.
 */
#include "game/combat/Movement.h"

#include "engine/resources/RefRemap.h"
#include "game/combat/Character.h"

namespace TarnGame::StrategyGameKit {

Movement* Movement::Init(Character* owner) {
    character = owner;
    return this;
}

void Movement::RemapRefs(const engine::RefRemap& remap) { remap(character); }

}  // namespace TarnGame::StrategyGameKit
