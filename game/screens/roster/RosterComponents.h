#pragma once

namespace TarnGame {

// Registers the roster's components and dialogs with the template reader.
void RegisterRosterComponents();

}  // namespace TarnGame
