/*
 * Puts the six platform services into an engine as modules and hands back references to them. The
 * order carries meaning: the data folder comes before the preferences, because its state decides
 * whether they get a file or an empty path.
 */
#include "engine/platform/Platform.h"

namespace engine {

PlatformModules InstallPlatform(Engine& engine, const PlatformOptions& options) {
    // The input module stands for the whole set: the other five are dereferenced unchecked, so
    // they have to be installed together with it. Options passed on a second call go unused.
    if (engine.GetModule<InputModule>()) {
        return {*engine.GetModule<InputModule>(),      *engine.GetModule<HttpModule>(),
                *engine.GetModule<LanguageModule>(),   *engine.GetModule<DataFolderModule>(),
                *engine.GetModule<PreferencesModule>(), *engine.GetModule<UrlOpenerModule>()};
    }
    const EngineConfig& config = engine.Config();
    InputModule& input = engine.EmplaceModule<InputModule>();
    HttpModule& http = engine.EmplaceModule<HttpModule>();
    LanguageModule& language = engine.EmplaceModule<LanguageModule>(options.language);
    DataFolderModule& dataFolder = engine.EmplaceModule<DataFolderModule>(config.dataDir);
    // A folder that couldn't be made or can't be written has been reported already;
    // the preferences then stay in memory without a second report.
    std::filesystem::path preferencesFile;
    if (!dataFolder.InMemory() && dataFolder.Writable()) preferencesFile = dataFolder.Path() / kPreferencesFileName;
    PreferencesModule& preferences = engine.EmplaceModule<PreferencesModule>(preferencesFile);
    UrlOpenerModule& urlOpener = engine.EmplaceModule<UrlOpenerModule>(
        config.headless ? UrlOpenerModule::Mode::RecordOnly : UrlOpenerModule::Mode::Launch, options.urlOpener);
    return {input, http, language, dataFolder, preferences, urlOpener};
}

}  // namespace engine
