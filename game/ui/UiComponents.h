#pragma once

namespace TarnGame {

// The UI framework's component types, by the names view templates use.
void RegisterUiFrameworkComponents();
// Forgets the language, the context stack and the view cache of an earlier engine:
// the singletons outlive engines, a new engine starts from nothing.
void ResetUiFramework();

}  // namespace TarnGame
