/*
 * Keeps a shared list of the enabled elements and compares each one's fields with the copy in
 * seen_, so that a plain write to a field still reaches the layout epoch.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/resources/TemplateReader.h"
#include "engine/ui/LayoutEpoch.h"

namespace engine {

std::vector<LayoutElement*>& LayoutElement::Live() {
    static std::vector<LayoutElement*> live;
    return live;
}

LayoutElement::Wishes LayoutElement::Current() const {
    return {ignoreLayout, {preferredWidth, preferredHeight}, {flexibleWidth, flexibleHeight}};
}

void LayoutElement::NoteSettingChanges() {
    for (LayoutElement* element : Live()) {
        const Wishes now = element->Current();
        if (now == element->seen_) continue;
        // Stored before the next look, so one change bumps the epoch once.
        element->seen_ = now;
        LayoutEpoch::Bump(element->GetNode());
    }
}

void LayoutElement::OnEnable() {
    Live().push_back(this);
    // Taking the copy here keeps the next NoteSettingChanges from counting fields set while
    // disabled as a second change; the bump below already covers them.
    seen_ = Current();
    LayoutEpoch::Bump(GetNode());
}

void LayoutElement::OnDisable() {
    std::erase(Live(), this);
    LayoutEpoch::Bump(GetNode());
}

void LayoutElement::Read(const nlohmann::json& fields, TemplateReader& reader) {
    ignoreLayout = reader.Get<bool>(fields, "ignoreLayout", ignoreLayout);
    preferredWidth = reader.Get<float>(fields, "preferredWidth", preferredWidth);
    preferredHeight = reader.Get<float>(fields, "preferredHeight", preferredHeight);
    flexibleWidth = reader.Get<float>(fields, "flexibleWidth", flexibleWidth);
    flexibleHeight = reader.Get<float>(fields, "flexibleHeight", flexibleHeight);
}

}  // namespace engine
