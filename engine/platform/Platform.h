#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// The platform services are engine modules, one per service, each with a static
// shorthand of the same concept for game code, in the style of Time and Random:
//
//   module (Engine::GetModule<...>)   shorthand (needs the module installed)
//   InputModule                        Input::GetMouseButtonDown(0), Input::GetKey("Z")
//   HttpModule                         Http::Get(url, seconds)
//   LanguageModule                     Language::Current()
//   DataFolderModule                   DataFolder::Read(name), DataFolder::Write(name, bytes)
//   PreferencesModule                  Preferences::GetInt(key, default)
//   UrlOpenerModule                    UrlOpener::Open(url)
//   (the engine itself)                Application::IsHeadless(), Application::Quit()
//
// A shorthand used while its module isn't installed throws std::logic_error.

struct PlatformOptions {
    // The --lang code; empty for the device's language.
    std::string language;
    // The desktop's URL opener, started in window runs.
    std::string urlOpener = "xdg-open";
};

struct PlatformModules {
    InputModule& input;
    HttpModule& http;
    LanguageModule& language;
    DataFolderModule& dataFolder;
    PreferencesModule& preferences;
    UrlOpenerModule& urlOpener;
};

// Adds the platform's modules to `engine`, from its configuration: the data folder
// is EngineConfig::dataDir (none, in memory, when empty) and holds the preferences
// in "preferences.sqlite"; a headless engine records URLs instead of opening them.
// Input is added first, so that its PreUpdate runs before any other module's.
// Installing again returns the modules already there, unchanged.
PlatformModules InstallPlatform(Engine& engine, const PlatformOptions& options = {});

// The preference store's file name in the data folder.
inline constexpr const char* kPreferencesFileName = "preferences.sqlite";

}  // namespace engine
