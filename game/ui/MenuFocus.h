#pragma once

namespace TarnGame {

// Points the UI's keyboard and pad focus at the screen in front: the top context's
// view, unless that view gives the keys other work (the fight screen), and its
// back button. A scene with no screen on the stack is walked whole.
void InstallMenuFocus();

}  // namespace TarnGame
