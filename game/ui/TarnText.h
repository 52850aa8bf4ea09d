#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageToFont.h"

namespace TarnGame {

// A label that shows the text of one key, in the font, colour and scale its list
// gives for the game language (the default font in white for a language it doesn't list).
class TarnText : public engine::ComponentT<TarnText> {
public:
    // Shows the key's text again in the current language, choosing the look anew.
    void Reset();
    void Reset(std::int32_t key);
    // Chooses the look if it has not been chosen, then shows the key's text.
    void SetValue();

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: textKey, languageToFontArray [{languageType, fontType, fontColor,
    // useDefaultFontColor, scalefactor}] (enumerations by name or number).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    std::int32_t textKey = 0;
    std::vector<LanguageToFont> languageToFontArray;
    glm::vec4 fontColor{1.0f};
    engine::Ref<engine::Text> text;
    bool isInit = false;

private:
    void Initialise();
};

}  // namespace TarnGame
