#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/screens/home/TipViews.h"

namespace TarnGame {

struct Diamond2GoldData;

// The gold exchange's offer: diamonds for a random sack of gold.
class AcitivityView : public engine::ComponentT<AcitivityView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

    // The diamonds one exchange costs.
    static std::int32_t Price();
};

// The gold a draw gives and the sack it shows.
struct GoldDraw {
    std::int32_t gold = 0;
    std::string imageName;
};

// The exchange's confirmation: it takes the diamonds, draws the gold and pays it,
// as one saved change of the profile.
class AcitivityConfirmView : public engine::ComponentT<AcitivityConfirmView, PassingDialog> {
public:
    void InitOnce() override;
    // Fields: randomRange ([first, last] number intervals of 1 to 9999, one per row of
    // the exchange table), besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // Draws a number of 1 to 9999, takes the chance of the last interval holding it
    // (0.1 when none does) and the gold of the last row with exactly that chance; a
    // draw no row answers repeats the previous one.
    GoldDraw GetRandomGold(const std::vector<std::shared_ptr<Diamond2GoldData>>& rows);

    std::vector<glm::ivec2> randomRange;

private:
    void Exchange();
    GoldDraw last_;
};

// The sack of gold an exchange paid.
class CongratulationView : public engine::ComponentT<CongratulationView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
};

}  // namespace TarnGame
