/*
 * Keeps a health bar's fill and floating loss numbers in step with one character's blood. Init
 * sets the baseline; ChangeBlood compares each new value with it, adds a number for a loss and
 * redraws, while the bus event just redraws the stored values. The listener is added in OnEnable
 * and removed in OnDisable, so a disabled panel gets no events.
 */
#include "game/screens/battle/BloodPanel.h"

#include <cstdio>

#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Image.h"
#include "game/combat/Character.h"
#include "game/framework/TarnEventManager.h"
#include "game/ui/HUDText.h"

namespace TarnGame {

void BloodPanel::Init(StrategyGameKit::Character* shown, float current, float max) {
    character = shown;
    currentBlood = current;
    bloodMax = max;
    lastTimeBlood = current;
    if (engine::Image* bar = bloodBar.Get()) bar->SetFillAmount(1.0f);
    if (HUDText* texts = hudText.Get()) texts->Prepare();
}

std::string BloodPanel::LossText(float loss) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 12 gives "-12", 0.5 gives "-0.5".
    std::snprintf(text, sizeof text, "-%g", static_cast<double>(loss));
    return text;
}

void BloodPanel::ChangeBlood(float current, float max) {
    currentBlood = current;
    bloodMax = max;
    if (current < lastTimeBlood)
        if (HUDText* texts = hudText.Get()) texts->Add(LossText(lastTimeBlood - current), 0, 0, 2.0f, false);
    // Moves only after the comparison above, which needs the previous value: 100 followed by 88
    // shows "-12".
    lastTimeBlood = current;
    Redraw();
}

void BloodPanel::OnEnable() {
    TarnEventManager::Instance().AddListener(TarnEventType::CHANGE_BLOOD,
                                             TarnEventCallback::Of<&BloodPanel::OnChangeBlood>(this));
}

void BloodPanel::OnDisable() {
    TarnEventManager::Instance().RemoveListener(TarnEventType::CHANGE_BLOOD,
                                                TarnEventCallback::Of<&BloodPanel::OnChangeBlood>(this));
}

void BloodPanel::OnChangeBlood(engine::Object* sender, const TarnEventArgs&) {
    // Announcements from other senders are ignored, and with no character set nothing redraws,
    // even for a null sender.
    if (StrategyGameKit::Character* shown = character.Get(); shown && sender == shown) Redraw();
}

void BloodPanel::Redraw() {
    engine::Image* bar = bloodBar.Get();
    if (!bar) return;
    // A bar with no maximum yet stays full rather than dividing by zero.
    bar->SetFillAmount(bloodMax > 0.0f ? currentBlood / bloodMax : 1.0f);
}

void BloodPanel::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(bloodBar, fields, "bloodBar");
    reader.ComponentRef(hudText, fields, "hudText");
}

void BloodPanel::RemapRefs(const engine::RefRemap& remap) {
    remap(bloodBar);
    remap(hudText);
    remap(character);
}

}  // namespace TarnGame
