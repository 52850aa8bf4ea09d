/*
 * Finds a battle context at any depth of the stack, so one covered by other screens counts.
 */
#include "game/ui/ScreenContexts.h"

#include "game/ui/ContextManager.h"

namespace TarnGame {

bool BattleScreenContext::IsOpen() {
    for (const auto& context : ContextManager::Instance().Stack())
        if (dynamic_cast<const BattleScreenContext*>(context.get())) return true;
    return false;
}

}  // namespace TarnGame
