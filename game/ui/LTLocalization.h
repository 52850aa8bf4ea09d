#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/LTLocalizationData.h"
#include "game/ui/LanguageType.h"

namespace TarnGame {

// The texts the player reads, by decimal key, in the game language, with English
// for keys the language's table lacks. The tables are the text resources
// "LTLocalization/EN" ... "LTLocalization/TK".
class LTLocalization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Probed before any language but English is chosen: a device without any of
    // them shows English.
    static inline const std::vector<std::string> defaultFontNames = {
        "Droid Sans Fallback", "Droid Sans", "Heiti SC", "Helvetica", "华文细黑", "黑体", "宋体", "微软雅黑", "sans-serif"};
    static constexpr const char* kResourceFolder = "LTLocalization/";

    std::string language = "en";
    Table textData;
    std::optional<Table> defaultTextData;

    // The text of a key, else its English text, else "[NoDefine]" and the key.
    static std::string GetText(std::string_view key);
    // A new instance for the device language (or the --lang override).
    static void Init();
    // Reloads the tables for a language tag ("fr", "zh-CN"). Labels already shown
    // change on their next Reset.
    static void ManualSetLanguage(std::string_view language);
    // The game language; EN until the first text is looked up.
    static TarnGame::LanguageType LanguageType() { return languageType_; }
    static LTLocalization* Instance() { return mInstance.get(); }

    // The game language for a device language tag, after the font probe.
    static TarnGame::LanguageType ChooseLanguage(std::string_view tag);
    // One language's table; nothing when the resource is missing, or (with an error
    // naming the file and the member at fault) when it is not a table of texts.
    static std::optional<LTLocalizationData> LoadTable(TarnGame::LanguageType type);
    // Forgets the instance and the game language (a new engine, a new test).
    static void Shutdown();

private:
    void LoadTables();

    static inline std::unique_ptr<LTLocalization> mInstance;
    static inline TarnGame::LanguageType languageType_ = TarnGame::LanguageType::EN;
};

}  // namespace TarnGame
