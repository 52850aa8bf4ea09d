#pragma once
#include <map>
#include <string>

namespace TarnGame {

// One language's text table: key → text.
struct LTLocalizationData {
    std::string LanguageType;
    std::map<std::string, std::string> LanguageData;
};

}  // namespace TarnGame
