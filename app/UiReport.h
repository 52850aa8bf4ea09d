#pragma once
#include <nlohmann/json.hpp>

namespace app {

// The report's "ui" state: the context stack by UI type name, top first, and every
// active text label of the views under the scene's "UIRoot" node, by node path;
// and the path of the button the keyboard's or the pad's focus frame shows on (null
// when none shows).
nlohmann::json UiState();

}  // namespace app
