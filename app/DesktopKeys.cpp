/*
 * Turns two key presses into a display switch and a saved screenshot. Render polls the input
 * module once per call. For a screenshot it goes through SaveScreenshot, which picks a folder,
 * names the file by the current time and has the render module write it. An empty path stands for
 * failure all the way up, and Render chooses the toast's text by it.
 */
#include "app/DesktopKeys.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"
#include "game/services/DisplaySettings.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/Toast.h"

namespace app {
namespace {

constexpr const char* kScreenshotsFolder = "screenshots";
// These are text keys, which Render passes to LTLocalization, not words to show.
constexpr const char* kSavedText = "5004";
constexpr const char* kFailedText = "5005";

// create_directories returns false for a folder that already exists, so its result is ignored and
// is_directory decides. The error_code overloads keep a refused folder from throwing.
bool Made(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

DesktopKeys::DesktopKeys(EnvironmentLookup environment) : environment_(std::move(environment)) {}

void DesktopKeys::Render() {
    const engine::InputModule* input = engine::Engine::Current().GetModule<engine::InputModule>();
    if (!input) return;
    static const engine::KeyCode fullscreenKey = engine::KeyFromName("F11");
    static const engine::KeyCode screenshotKey = engine::KeyFromName("F12");
    if (input->GetKeyDown(fullscreenKey)) {
        TarnGame::DisplaySettings::ToggleFullscreen();
        engine::Log::Info(TarnGame::DisplaySettings::Fullscreen() ? "F11: fullscreen" : "F11: in a window");
    }
    // Tested apart from the fullscreen key, so both keys pressed in one frame are both answered.
    if (!input->GetKeyDown(screenshotKey)) return;
    const std::filesystem::path file = SaveScreenshot();
    const std::string text = TarnGame::LTLocalization::GetText(file.empty() ? kFailedText : kSavedText);
    // A success adds the bare file name on a second line; a failure shows the text alone.
    TarnGame::Toast::Notify(file.empty() ? text : text + "\n" + file.filename().string());
}

std::filesystem::path DesktopKeys::ScreenshotFolder() const {
    const std::filesystem::path pictures = PicturesFolder(environment_);
    if (!pictures.empty() && Made(pictures)) return pictures;
    if (!pictures.empty()) engine::Log::Warning("the pictures folder " + pictures.string() + " cannot be made; screenshots go to the data folder");
    const engine::DataFolderModule* data = engine::Engine::Current().GetModule<engine::DataFolderModule>();
    // A data folder held in memory has no place on disk for a picture, so the caller gets an empty
    // path.
    if (!data || data->InMemory()) return {};
    const std::filesystem::path folder = data->Path() / kScreenshotsFolder;
    return Made(folder) ? folder : std::filesystem::path();
}

std::filesystem::path DesktopKeys::SaveScreenshot() {
    engine::RenderModule* render = engine::RenderModule::TryGet();
    const std::filesystem::path folder = ScreenshotFolder();
    if (!render || folder.empty()) {
        engine::Log::Warning("the screenshot has no folder to go to");
        return {};
    }
    const std::filesystem::path file = ScreenshotFile(folder, std::time(nullptr));
    if (!render->Screenshot(file)) return {};
    engine::Log::Info("screenshot saved: " + file.string());
    return file;
}

}  // namespace app
