#include "engine/ui/LayoutElement.h"

#include "engine/resources/TemplateReader.h"

namespace engine {

void LayoutElement::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ignoreLayout = reader.Get<bool>(fields, "ignoreLayout", ignoreLayout);
    preferredWidth = reader.Get<float>(fields, "preferredWidth", preferredWidth);
    preferredHeight = reader.Get<float>(fields, "preferredHeight", preferredHeight);
    flexibleWidth = reader.Get<float>(fields, "flexibleWidth", flexibleWidth);
    flexibleHeight = reader.Get<float>(fields, "flexibleHeight", flexibleHeight);
}

}  // namespace engine
