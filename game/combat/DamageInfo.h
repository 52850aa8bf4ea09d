#pragma once
#include "engine/core/Ref.h"
#include "game/combat/CharacterEnums.h"
#include "game/framework/TarnEventArgs.h"

namespace TarnGame::StrategyGameKit {

class DamageBox;

// What one hit carries: the box that hit and where it landed.
class DamageInfo {
public:
    DamageInfo() = default;
    explicit DamageInfo(DamageBox* box, StrategyGameKit::HurtPosition position = StrategyGameKit::HurtPosition::Body);

    DamageBox* GetDamageBox() const { return damageBox.Get(); }

    engine::Ref<DamageBox> damageBox;
    StrategyGameKit::HurtPosition HurtPosition = StrategyGameKit::HurtPosition::Body;
};

class DamageInfoEventArgs : public TarnEventArgs {
public:
    DamageInfoEventArgs() = default;
    explicit DamageInfoEventArgs(const DamageInfo& info) : Info(info) {}
    void UpdateDamageInfoEventArgs(const DamageInfo& info) { Info = info; }

    // The field is named DamageInfo; the type name would be hidden by it.
    StrategyGameKit::DamageInfo Info;
};

}  // namespace TarnGame::StrategyGameKit
