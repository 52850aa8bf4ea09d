#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TarnGame {

// A counter of one currency of the profile: it shows the amount when it starts, when
// it is enabled and whenever the profile reports a change of it.
class CurrencyDisplay : public engine::Component {
public:
    // Shows the current amount; `gap` (the change) is not needed for that.
    void Refresh(std::int32_t gap);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    CurrencyDisplay() = default;
    CurrencyDisplay(const CurrencyDisplay& other) : engine::Component(other) {}
    virtual engine::Text* Figure() const = 0;
    virtual std::int32_t Amount() const = 0;
    virtual bool ForDiamonds() const = 0;

private:
    void Subscribe(bool on);
    bool subscribed_ = false;
    std::uint64_t listener_ = 0;
};

// The gold counter; its button opens the gold exchange.
class CoinDisplay : public engine::ComponentT<CoinDisplay, CurrencyDisplay> {
public:
    void Start() override;
    // Fields: coinText, coinBtn (paths from the template's root).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Button> coinBtn;

protected:
    engine::Text* Figure() const override { return coinText.Get(); }
    std::int32_t Amount() const override;
    bool ForDiamonds() const override { return false; }
};

// The diamond counter.
class DiamondDisplay : public engine::ComponentT<DiamondDisplay, CurrencyDisplay> {
public:
    // Fields: diamondText.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> diamondText;

protected:
    engine::Text* Figure() const override { return diamondText.Get(); }
    std::int32_t Amount() const override;
    bool ForDiamonds() const override { return true; }
};

}  // namespace TarnGame
