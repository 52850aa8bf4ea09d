#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TarnGame {

enum class FontType : std::int32_t {
    ARIAL = 0,
    ENGLISH0 = 1,
    ENGLISH1 = 2,
    ENGLISH2 = 3,
    ENGLISH3 = 4,
    ENGLISH4 = 5,
    ENGLISH5 = 6,
    ENGLISH6 = 7,
    CHINESE = 8,
    CHINESE1 = 9,
};

inline const char* FontTypeName(FontType type) {
    static constexpr const char* kNames[] = {"ARIAL",    "ENGLISH0", "ENGLISH1", "ENGLISH2", "ENGLISH3",
                                             "ENGLISH4", "ENGLISH5", "ENGLISH6", "CHINESE",  "CHINESE1"};
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < 10 ? kNames[index] : "?";
}

// A font is named as the renderer finds it (a font family or a font resource).
struct FontObject {
    FontType fontType = FontType::ARIAL;
    std::string font;
};

struct FontConfig {
    std::string defaultFont;
    std::vector<FontObject> fontObjectArray;
};

}  // namespace TarnGame
