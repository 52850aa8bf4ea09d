/*
 * Fills a label with the localised text of a numeric key and styles it for the current language.
 * SetValue is the common path: it runs Initialise until a font has been found and isInit is set,
 * then only refreshes the text. Reset clears that flag, so it is the call to make after the
 * language changes; SetValue alone would keep the old font and colour.
 */
#include "game/ui/TarnText.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/framework/TarnGameData.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/UIManager.h"

namespace TarnGame {
namespace {

// Accepts a value by name or by number, trying 0 up to count - 1: with a count of 10, 9 is taken
// and 10 goes to Fail. A missing or null field keeps the fallback.
template <class E>
E ReadEnum(const nlohmann::json& entry, const char* key, E fallback, const char* (*name)(E), int count,
           engine::TemplateReader& reader) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return fallback;
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<E>(i);
        if ((it->is_string() && it->get<std::string>() == name(value)) || (it->is_number_integer() && it->get<int>() == i))
            return value;
    }
    reader.Fail(std::string("field '") + key + "': '" + it->dump() + "' is not a known value");
}

}  // namespace

void TarnText::Start() { SetValue(); }

void TarnText::Reset() {
    isInit = false;
    SetValue();
}

void TarnText::Reset(std::int32_t key) {
    textKey = key;
    Reset();
}

void TarnText::SetValue() {
    if (!isInit) Initialise();
    // The table is keyed by strings, so key 12 is looked up as "12".
    if (engine::Text* label = text.Get()) label->SetText(LTLocalization::GetText(std::to_string(textKey)));
}

void TarnText::Initialise() {
    if (!text) text = GetNode()->GetComponent<engine::Text>();
    engine::Text* label = text.Get();
    if (!label) return;
    // Starts from white again so that a colour chosen for an earlier language doesn't carry over.
    fontColor = glm::vec4(1.0f);
    label->SetText(LTLocalization::GetText(std::to_string(textKey)));
    std::string font;
    for (const LanguageToFont& entry : languageToFontArray) {
        // The first entry for the language wins; later duplicates are never reached because of the
        // break.
        if (entry.languageType != LTLocalization::LanguageType()) continue;
        font = UIManager::Instance().GetFont(entry.fontType);
        if (!entry.useDefaultFontColor) fontColor = entry.fontColor;
        GetNode()->SetLocalScale(glm::vec3(entry.scalefactor));
        break;
    }
    // Reached with an empty font when the language isn't listed or GetFont had nothing to give.
    if (font.empty())
        if (const TarnGameData* data = TarnGameData::Instance()) font = data->fontConfig.defaultFont;
    if (font.empty()) {
        engine::Log::Error("Default font not set!");
        // Leaves isInit false with the text already shown, so the next SetValue tries to choose
        // the look again.
        return;
    }
    label->SetFont(font);
    label->SetColor(fontColor);
    isInit = true;
}

void TarnText::RemapRefs(const engine::RefRemap& remap) { remap(text); }

void TarnText::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    textKey = reader.Get(fields, "textKey", textKey);
    reader.List(fields, "languageToFontArray", languageToFontArray, [&](const nlohmann::json& entry, LanguageToFont& out) {
        out.languageType = ReadEnum(entry, "languageType", out.languageType, LanguageTypeName, 10, reader);
        out.fontType = ReadEnum(entry, "fontType", out.fontType, FontTypeName, 10, reader);
        out.fontColor = reader.Color(entry, "fontColor", out.fontColor);
        out.useDefaultFontColor = reader.Get(entry, "useDefaultFontColor", out.useDefaultFontColor);
        out.scalefactor = reader.Get(entry, "scalefactor", out.scalefactor);
    });
}

}  // namespace TarnGame
