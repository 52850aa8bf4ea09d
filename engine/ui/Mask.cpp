/*
 * Reads the mask's one setting and bumps the layout epoch from its node whenever the mask turns on
 * or off.
 */
#include "engine/ui/Mask.h"

#include "engine/resources/TemplateReader.h"
#include "engine/ui/LayoutEpoch.h"

namespace engine {

void Mask::Read(const nlohmann::json& fields, TemplateReader& reader) {
    SetShowMaskGraphic(reader.Get<bool>(fields, "showMaskGraphic", ShowMaskGraphic()));
}

void Mask::OnEnable() { LayoutEpoch::Bump(GetNode()); }
void Mask::OnDisable() { LayoutEpoch::Bump(GetNode()); }

}  // namespace engine
