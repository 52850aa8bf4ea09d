#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TarnGame {

enum class LanguageType : std::int32_t { EN = 0, CN = 1, FR = 2, GE = 3, IT = 4, RU = 5, SP = 6, PT = 7, TA = 8, TK = 9 };

inline constexpr LanguageType kAllLanguages[] = {LanguageType::EN, LanguageType::CN, LanguageType::FR, LanguageType::GE,
                                                 LanguageType::IT, LanguageType::RU, LanguageType::SP, LanguageType::PT,
                                                 LanguageType::TA, LanguageType::TK};

// "EN" ... "TK".
const char* LanguageTypeName(LanguageType type);
std::optional<LanguageType> ParseLanguageType(std::string_view name);
// The game language for a device language tag ("fr-FR", "zh-Hant", "pt"): the ten
// languages by their code, English for any other. A tag that is one of the game's
// own codes alone ("CN", "ta") is that language, as --lang takes them.
LanguageType LanguageTypeForTag(std::string_view tag);
// The same, or none for a tag that names none of the ten languages.
std::optional<LanguageType> KnownLanguageForTag(std::string_view tag);
// The ten languages' codes, "en, zh, fr, ...", for messages.
std::string KnownLanguageCodes();

}  // namespace TarnGame
