#pragma once
#include <filesystem>

#include "app/ScreenshotFolder.h"
#include "engine/core/Module.h"

namespace app {

// The keys a desktop game answers whatever the screen: F11 switches between the
// window and fullscreen (and keeps the choice, as the settings screen does), F12
// saves the frame as a PNG into the pictures folder (else the data folder's
// "screenshots/") and says so with a toast. Added after the render module, so a
// screenshot shows the frame just drawn, before the toast.
class DesktopKeys : public engine::Module {
public:
    explicit DesktopKeys(EnvironmentLookup environment);
    void Render() override;

    // Saves the current frame; the file written, or empty with the failure logged.
    std::filesystem::path SaveScreenshot();

private:
    std::filesystem::path ScreenshotFolder() const;
    EnvironmentLookup environment_;
};

}  // namespace app
