#pragma once
#include <glm/glm.hpp>

#include "game/framework/FontConfig.h"
#include "game/ui/LanguageType.h"

namespace TarnGame {

// How a label looks in one language: its font kind, colour and scale.
struct LanguageToFont {
    LanguageType languageType = LanguageType::EN;
    FontType fontType = FontType::ARIAL;
    glm::vec4 fontColor{1.0f};
    bool useDefaultFontColor = false;
    float scalefactor = 1.0f;
};

}  // namespace TarnGame
