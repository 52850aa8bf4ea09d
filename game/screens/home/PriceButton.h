#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace TarnGame {

class StrategyGameData;
class TarnGameObject;

// The three ways a record is paid for: gold, diamonds and advert tickets.
enum class Purse { Gold, Diamond, Tickets };

// A button that sells one priced record for one purse: its price in green when the
// player can pay and in red when not, a tip dialog when the purse is short, and the
// price taken before the success action runs, the two saved as one change of the profile.
// A second press within a double click's time of a payment does nothing, so a
// double click pays once.
class PriceButton : public engine::Component {
public:
    static constexpr double kRepeatGuardSeconds = 0.4;

    // Sells `record` (nothing when it is null). `successEvent` runs after the price is
    // taken; a full-level button is switched off for good and shows the top state.
    void Init(TarnGameObject* record, std::function<void()> successEvent, bool isFullLevel);

    // The record of the last Init, or null (also once the game data is gone).
    TarnGameObject* Record() const;
    // The price of the record in this button's purse (-1: not sold this way).
    std::int32_t Price() const;
    // What the player holds in this button's purse.
    std::int32_t Balance() const;
    Purse GetPurse() const { return purse_; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Image> coinImg;

protected:
    explicit PriceButton(Purse purse) : purse_(purse) {}
    PriceButton(const PriceButton& other);
    // Reads the three parts under the field names of the subclass.
    void ReadParts(const nlohmann::json& fields, engine::TemplateReader& reader, const char* priceKey,
                   const char* captionKey);

private:
    void Press();
    void Recolor();
    void ShowTopState();
    void Subscribe(bool on);
    void Pay(std::int32_t price);
    void OpenTip() const;
    bool OwnScreenInFront() const;

    Purse purse_;
    TarnGameObject* record_ = nullptr;
    std::weak_ptr<StrategyGameData> owner_;
    std::function<void()> successEvent_;
    bool fullLevel_ = false;
    bool subscribed_ = false;
    double lastPaid_ = -1.0e9;
    std::uint64_t listener_ = 0;
};

// Sells a record for gold ("14" tip when short).
class ButtonCoin : public engine::ComponentT<ButtonCoin, PriceButton> {
public:
    ButtonCoin() : engine::ComponentT<ButtonCoin, PriceButton>(Purse::Gold) {}
    // Fields: coinText, coinDescribeText, coinImg (paths from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override {
        ReadParts(fields, reader, "coinText", "coinDescribeText");
    }
};

// Sells a record for diamonds ("13" tip when short).
class ButtonDiamond : public engine::ComponentT<ButtonDiamond, PriceButton> {
public:
    ButtonDiamond() : engine::ComponentT<ButtonDiamond, PriceButton>(Purse::Diamond) {}
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override {
        ReadParts(fields, reader, "coinText", "coinDescribeText");
    }
};

// Sells a record for advert tickets ("20" tip with its advert button when short).
class ButtonAds : public engine::ComponentT<ButtonAds, PriceButton> {
public:
    ButtonAds() : engine::ComponentT<ButtonAds, PriceButton>(Purse::Tickets) {}
    // Fields: adsCoinText, adsText, coinImg.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override {
        ReadParts(fields, reader, "adsCoinText", "adsText");
    }
};

}  // namespace TarnGame
