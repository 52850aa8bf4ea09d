/*
 * Looks up the context's UI type by name, once, at construction.
 */
#include "game/ui/BaseContext.h"

#include "game/ui/UIManager.h"

namespace TarnGame {

BaseContext::BaseContext(std::string_view uiTypeName) : ViewType(UIManager::Instance().GetUIType(uiTypeName)) {}

}  // namespace TarnGame
