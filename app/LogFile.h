#pragma once

namespace app {

// Sends the log to bowstand.log in the state folder as well, so that a player can
// attach it to a bug report. A folder that cannot be written costs one warning and
// no log file; the game runs on.
void OpenLogFile();

}  // namespace app
