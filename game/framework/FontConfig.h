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
