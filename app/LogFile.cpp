#include "app/LogFile.h"

#include "app/Paths.h"
#include "engine/platform/Log.h"

namespace app {
namespace {
// Each run starts a fresh file; the last few runs stay beside it, and a run that logs
// without end rotates within itself, so the folder never holds more than ~10 MB.
constexpr std::size_t kLogFileBytes = 2 * 1024 * 1024;
constexpr std::size_t kLogFilesKept = 4;
}  // namespace

void OpenLogFile() {
    const std::filesystem::path dir = FindStateDir();
    if (dir.empty()) {
        engine::Log::Warning("no log file: neither XDG_STATE_HOME nor HOME is set");
        return;
    }
    std::string error;
    if (!engine::Log::OpenFile(dir / "bowstand.log", kLogFileBytes, kLogFilesKept, error))
        engine::Log::Warning("no log file in " + dir.string() + ": " + error);
}

}  // namespace app
