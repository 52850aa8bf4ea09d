/*
 * Maps between the game's ten languages, their two-letter names and the codes in device language
 * tags. KnownLanguageForTag does the matching, first against the game's own names and then by the
 * tag's primary code; LanguageTypeForTag adds the English default.
 */
#include "game/ui/LanguageType.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/platform/Language.h"

namespace TarnGame {
namespace {

// Indexed by the enum's value, so the order here must follow LanguageType.
constexpr const char* kLanguageNames[] = {"EN", "CN", "FR", "GE", "IT", "RU", "SP", "PT", "TA", "TK"};
constexpr std::pair<std::string_view, LanguageType> kByCode[] = {
    {"zh", LanguageType::CN}, {"fr", LanguageType::FR}, {"de", LanguageType::GE}, {"it", LanguageType::IT},
    {"ru", LanguageType::RU}, {"es", LanguageType::SP}, {"pt", LanguageType::PT}, {"th", LanguageType::TA},
    {"tr", LanguageType::TK}};

}  // namespace

const char* LanguageTypeName(LanguageType type) {
    const auto index = static_cast<std::int32_t>(type);
    // A value outside 0 to 9 reads as EN rather than past the array.
    return index >= 0 && index < 10 ? kLanguageNames[index] : "EN";
}

std::optional<LanguageType> ParseLanguageType(std::string_view name) {
    for (LanguageType type : kAllLanguages)
        if (name == LanguageTypeName(type)) return type;
    return std::nullopt;
}

std::optional<LanguageType> KnownLanguageForTag(std::string_view tag) {
    // The game's own codes (--lang CN, --lang TA) name their language outright.
    if (tag.find('-') == std::string_view::npos)
        for (LanguageType type : kAllLanguages)
            if (tag.size() == 2 && std::toupper(static_cast<unsigned char>(tag[0])) == LanguageTypeName(type)[0] &&
                std::toupper(static_cast<unsigned char>(tag[1])) == LanguageTypeName(type)[1])
                return type;
    // A tag with a dash skips the names above: "zh-CN" goes by its primary code "zh" and gives CN.
    // A plain "de" matches no game name and gives GE through the table.
    const std::string_view primary = engine::Language::Primary(tag);
    for (const auto& [code, type] : kByCode)
        if (primary == code) return type;
    if (primary == "en") return LanguageType::EN;
    return std::nullopt;
}

std::string KnownLanguageCodes() {
    std::string codes = "en";
    for (const auto& [code, type] : kByCode) codes += ", " + std::string(code);
    return codes;
}

LanguageType LanguageTypeForTag(std::string_view tag) { return KnownLanguageForTag(tag).value_or(LanguageType::EN); }

}  // namespace TarnGame
