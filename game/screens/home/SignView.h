#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

class ClaimTimerObject;
}  // namespace TarnGame

namespace engine {
class RectTransform;
}

namespace TarnGame {

// The seven-day sign-in calendar: one diamond gift per claim period, in day order;
// the seventh claim ends it for good. A day can be claimed only when the daily timer
// says a period has passed since the last claim (the first day at once), so a clock
// set back never pays a second gift in the same period.
class SignView : public engine::ComponentT<SignView, HomeScreenView> {
public:
    static constexpr const char* kEndKey = "dailygiftend";
    static constexpr std::int32_t kDays = 7;

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    // Fields: btns_daies, tras, yellows (seven paths each, in day order), besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The calendar is over: the seventh day has been claimed.
    static bool Ended();

    std::vector<engine::Ref<engine::Button>> btns_daies;
    std::vector<engine::Ref<engine::RectTransform>> tras;
    std::vector<engine::Ref<engine::RectTransform>> yellows;

private:
    void ShowStates();
    void ClaimDay(std::int32_t day);
    static ClaimTimerObject* Timer();
    static void SetMark(engine::RectTransform* mark, bool shown);
};

}  // namespace TarnGame
