#pragma once
#include <nlohmann/json.hpp>

namespace app {

// The report's "ui" state: the context stack by UI type name, top first, and every
// active text label of the views under the scene's "UIRoot" node, by node path.
nlohmann::json UiState();

}  // namespace app
