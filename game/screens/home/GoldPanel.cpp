/*
 * Rolls a gold figure from an old amount to a new one, frame by frame. Play stores both amounts
 * and restarts a clock; Update moves the figure during the first half second and then settles it
 * on the profile's gold. The profile has to hold the new amount before Update runs, because the
 * roll for large amounts counts back from it.
 */
#include "game/screens/home/GoldPanel.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/ui/HUDText.h"

namespace TarnGame {
namespace {

std::int32_t ProfileGold() { return StrategyGameData::Instance ? StrategyGameData::Instance->profile.Gold() : 0; }

}  // namespace

void GoldPanel::Awake() { ShowTip(false); }

void GoldPanel::Init() {
    const std::int32_t gold = ProfileGold();
    ShowFigure(static_cast<float>(gold));
    oldGold = newGold = static_cast<float>(gold);
    newGoldInt = gold;
}

void GoldPanel::Play(std::int32_t oldValue, std::int32_t newValue) {
    cost = newValue - oldValue;
    delta = 0.0f;
    oldGold = static_cast<float>(oldValue);
    newGold = static_cast<float>(newValue);
    oldGoldInt = oldValue;
    ShowTip(true);
    if (tip) {
        if (cost >= 0)
            tip->Add("+" + std::to_string(cost), 0, 0, 3.0f, true);
        else
            tip->Add("-" + std::to_string(-static_cast<std::int64_t>(cost)), 0, 1, 3.0f, true);
    }
    if (goldAnimator) goldAnimator->Play("BeBig");
    time = 0.0f;
    play = true;
}

void GoldPanel::Update() {
    const float frame = engine::Time::DeltaTime();
    time += frame;
    if (!play) return;
    if (time > 0.5f) {
        // The easing below only nears its target, so the roll ends by showing the profile's gold
        // itself.
        ShowFigure(static_cast<float>(ProfileGold()));
        oldGold = newGold;
        play = false;
        if (time > 0.7f) ShowTip(false);
        return;
    }
    const std::int32_t gold = ProfileGold();
    if (gold > 999998) {
        // Floats lose whole numbers up there: roll by steps of the change instead.
        if (frame > 0.0f) delta += static_cast<float>(cost) / (0.5f / frame);
        // gold - cost is the amount before the change, and delta is the share rolled so far: a
        // cost of 300 at 0.02 s a frame adds 300 / 25 = 12 each time.
        if (goldText) goldText->SetText(std::to_string(static_cast<std::int64_t>(gold - cost) + static_cast<std::int64_t>(delta)));
    } else {
        // Closes a tenth of the gap that is left on each call: from 100 to 200 the figure reads
        // 110, 119, 127.
        oldGold += (newGold - oldGold) * 0.1f;
        ShowFigure(oldGold);
    }
}

void GoldPanel::ShowFigure(float value) {
    if (goldText) goldText->SetText(std::to_string(static_cast<std::int64_t>(std::trunc(value))));
}

void GoldPanel::ShowTip(bool shown) {
    if (tip) tip->GetNode()->SetActive(shown);
}

void GoldPanel::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.ComponentRef(goldText, fields, "goldText");
    reader.ComponentRef(tip, fields, "tip");
    reader.ComponentRef(goldAnimator, fields, "goldAnimator");
}

void GoldPanel::RemapRefs(const engine::RefRemap& remap) {
    remap(goldText);
    remap(tip);
    remap(goldAnimator);
}

}  // namespace TarnGame
