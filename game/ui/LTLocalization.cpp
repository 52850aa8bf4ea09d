/*
 * Loads the text table of the chosen language, plus the English one as a fallback, and answers
 * lookups by key from them. Init, which the first GetText calls if needed, and ManualSetLanguage
 * work alike: they store a language tag, let LoadTables fill the instance's tables and set
 * languageType_ from the same tag. ChooseLanguage turns the tag into a language, or into English
 * on a device with none of the probed fonts.
 */
#include "game/ui/LTLocalization.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/resources/Resources.h"
#include "game/framework/SaveHelper.h"

namespace TarnGame {
namespace {

std::string ResourcePath(LanguageType type) { return std::string(LTLocalization::kResourceFolder) + LanguageTypeName(type); }

std::filesystem::path TableFile(LanguageType type) {
    // Without a current engine or its Resources module the path is empty, which LoadTable treats
    // as a missing table.
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::Resources* resources = engine ? engine->GetModule<engine::Resources>() : nullptr;
    return resources ? resources->FindFile(ResourcePath(type), {".json"}) : std::filesystem::path();
}

bool DeviceHasTextFont() {
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    for (const std::string& name : LTLocalization::defaultFontNames)
        if (fonts.HasFamily(name)) return true;
    return false;
}

LTLocalization::Table AsTable(LTLocalizationData data) {
    return LTLocalization::Table(std::make_move_iterator(data.LanguageData.begin()),
                                 std::make_move_iterator(data.LanguageData.end()));
}

}  // namespace

std::optional<LTLocalizationData> LTLocalization::LoadTable(TarnGame::LanguageType type) {
    const std::filesystem::path file = TableFile(type);
    if (file.empty()) return std::nullopt;
    try {
        return SaveHelper::ReadData(file.string(), true);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string(e.what()) + "; the table " + ResourcePath(type) + " is not used");
        return std::nullopt;
    }
}

TarnGame::LanguageType LTLocalization::ChooseLanguage(std::string_view tag) {
    const TarnGame::LanguageType type = LanguageTypeForTag(tag);
    // English returns before the fonts are probed, so it does not depend on them.
    if (type == TarnGame::LanguageType::EN) return type;
    // The answer is the device's: probe its fonts once.
    static const bool hasFont = DeviceHasTextFont();
    return hasFont ? type : TarnGame::LanguageType::EN;
}

void LTLocalization::LoadTables() {
    const TarnGame::LanguageType chosen = ChooseLanguage(language);
    std::optional<LTLocalizationData> table = LoadTable(chosen);
    std::optional<LTLocalizationData> english;
    if (chosen != TarnGame::LanguageType::EN) english = LoadTable(TarnGame::LanguageType::EN);
    // Copied rather than moved, since english is still needed below as the fallback table.
    if (!table && chosen != TarnGame::LanguageType::EN) table = english;
    if (table) {
        textData = AsTable(std::move(*table));
    } else {
        // textData keeps what it had, so a reload that finds no table leaves the earlier texts in
        // place.
        engine::Log::Error("未检测到语言配置文件");
    }
    if (chosen == TarnGame::LanguageType::EN) {
        defaultTextData.reset();
    } else if (english) {
        defaultTextData = AsTable(std::move(*english));
    }
}

void LTLocalization::Init() {
    mInstance = std::make_unique<LTLocalization>();
    mInstance->language = engine::Language::Current();
    mInstance->LoadTables();
    // Follows the tag, not the table that was found: if the FR table is missing, this can be FR
    // while the texts are English.
    languageType_ = ChooseLanguage(mInstance->language);
}

void LTLocalization::ManualSetLanguage(std::string_view language) {
    // An existing instance is reused, so pointers from Instance() stay valid here, whereas Init
    // replaces the object.
    if (!mInstance) mInstance = std::make_unique<LTLocalization>();
    mInstance->language = std::string(language);
    mInstance->LoadTables();
    languageType_ = ChooseLanguage(mInstance->language);
}

std::string LTLocalization::GetText(std::string_view key) {
    if (!mInstance) Init();
    if (auto it = mInstance->textData.find(key); it != mInstance->textData.end()) return it->second;
    if (mInstance->defaultTextData)
        if (auto it = mInstance->defaultTextData->find(key); it != mInstance->defaultTextData->end()) return it->second;
    return "[NoDefine]" + std::string(key);
}

void LTLocalization::Shutdown() {
    mInstance.reset();
    languageType_ = TarnGame::LanguageType::EN;
}

}  // namespace TarnGame
