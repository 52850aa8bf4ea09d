#pragma once
#include "game/screens/roster/UnitDialogView.h"

namespace TarnGame {

// Unlocks a locked unit of the roster at its own prices.
class UnlockPlayerView : public engine::ComponentT<UnlockPlayerView, UnitDialogView> {
public:
    static constexpr const char* kButtonKey = "1015";
    void Success();

protected:
    void Build(BaseContext& context) override;
    const char* ButtonKey() const override { return kButtonKey; }
};

// Raises an unlocked unit one level at a time, up to level number 10.
class UpgradePlayerView : public engine::ComponentT<UpgradePlayerView, UnitDialogView> {
public:
    static constexpr const char* kButtonKey = "1014";
    void Success();
    void RefreshDynamicInfo();

protected:
    void Build(BaseContext& context) override;
    const char* ButtonKey() const override { return kButtonKey; }

private:
    void ModelLoad();
    void ShowTop();
};

// Raises the headquarters ("998"), which only gains hit points.
class UpgradeCoreView : public engine::ComponentT<UpgradeCoreView, UnitDialogView> {
public:
    static constexpr const char* kButtonKey = "1014";
    static constexpr const char* kDescriptionKey = "2019";
    void Success();

protected:
    void Build(BaseContext& context) override;
    const char* ButtonKey() const override { return kButtonKey; }

private:
    void ShowValues();
    void ShowHpFromGrowList();
    void ShowTop();
};

}  // namespace TarnGame
