#include "engine/ui/Mask.h"

#include "engine/resources/TemplateReader.h"

namespace engine {

void Mask::Read(const nlohmann::json& fields, TemplateReader& reader) {
    SetShowMaskGraphic(reader.Get<bool>(fields, "showMaskGraphic", ShowMaskGraphic()));
}

}  // namespace engine
