#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseContext.h"

// The contexts of the game's screens, each naming its view's UI type. The views
// come with their screens; a context whose view is not there yet is refused by
// the stack with an error naming the template.

namespace TarnGame {

#define TARN_PLAIN_CONTEXT(Class, TypeName)          \
    class Class : public BaseContext {               \
    public:                                          \
        Class() : BaseContext(TypeName) {}           \
    };

TARN_PLAIN_CONTEXT(HomeSceneMainMenuContext, "HomeSceneMainMenuView")
TARN_PLAIN_CONTEXT(ChooseContext, "ChooseView")
TARN_PLAIN_CONTEXT(MapContext, "MapView")
TARN_PLAIN_CONTEXT(PlayerInformationContext, "PlayerInformationView")
TARN_PLAIN_CONTEXT(UpgradeCoreContext, "UpgradeCoreView")
TARN_PLAIN_CONTEXT(SignContext, "SignView")
TARN_PLAIN_CONTEXT(AcitivityContext, "AcitivityView")
TARN_PLAIN_CONTEXT(AcitivityConfirmContext, "AcitivityConfirmView")
TARN_PLAIN_CONTEXT(NoDiamondTipContext, "NoDiamondTipView")
TARN_PLAIN_CONTEXT(SettingContext, "Setting")
TARN_PLAIN_CONTEXT(QuitGameContext, "QuitGameView")
TARN_PLAIN_CONTEXT(RateUsContext, "RateUsView")
TARN_PLAIN_CONTEXT(FightViewContext, "FightView")
TARN_PLAIN_CONTEXT(FightTestContext, "FightViewTest")
TARN_PLAIN_CONTEXT(PauseContext, "PauseView")
TARN_PLAIN_CONTEXT(WinContext, "WinView")
TARN_PLAIN_CONTEXT(FailContext, "FailView")
TARN_PLAIN_CONTEXT(StatsContext, "StatsView")

#undef TARN_PLAIN_CONTEXT

// The stage briefing; the stage to brief is shared in ID.
class LevelInfoContext : public BaseContext {
public:
    LevelInfoContext() : BaseContext("LevelInfo") {}
    explicit LevelInfoContext(std::string stageId) : LevelInfoContext() { ID = std::move(stageId); }
    static inline std::string ID;
};

// A roster item is the carousel's component for one unit; its id is shared in ID.
class UnlockPlayerContext : public BaseContext, public PublishedContext<UnlockPlayerContext> {
public:
    UnlockPlayerContext() : BaseContext("UnlockPlayerView") {}
    UnlockPlayerContext(engine::Component* item, std::string characterId) : UnlockPlayerContext() {
        csi = item;
        ID = std::move(characterId);
    }
    static inline std::string ID;
    engine::Ref<engine::Component> csi;
};

class UpgradePlayerContext : public BaseContext, public PublishedContext<UpgradePlayerContext> {
public:
    using UpgradeCallback = std::function<void(engine::Component* item)>;
    UpgradePlayerContext() : BaseContext("UpgradePlayerView") {}
    UpgradePlayerContext(engine::Component* item, std::string characterId, UpgradeCallback callback)
        : UpgradePlayerContext() {
        csi = item;
        ID = std::move(characterId);
        characterUpgradeEvent = std::move(callback);
    }
    static inline std::string ID;
    engine::Ref<engine::Component> csi;
    UpgradeCallback characterUpgradeEvent;
};

class CongratulationContext : public BaseContext, public PublishedContext<CongratulationContext> {
public:
    CongratulationContext(std::int32_t gold, std::string image)
        : BaseContext("CongratulationView"), goldNum(gold), imageName(std::move(image)) {}
    std::int32_t goldNum;
    std::string imageName;
};

class CommonTipContext : public BaseContext, public PublishedContext<CommonTipContext> {
public:
    CommonTipContext(std::string key, bool watchAds, bool endlessAccounts, bool buyDiamond)
        : BaseContext("CommonTipView"),
          textKey(std::move(key)),
          isWatchAds(watchAds),
          isEndlessAccounts(endlessAccounts),
          isBuyDiamond(buyDiamond) {}
    std::string textKey;
    bool isWatchAds;
    bool isEndlessAccounts;
    bool isBuyDiamond;
};

// The line-up editor; the stage card opens it with a flag that drops its mask once.
class FightCharacterSelectContext : public BaseContext {
public:
    FightCharacterSelectContext() : BaseContext("FightCharacterSelectView") {}
    explicit FightCharacterSelectContext(std::int32_t) : FightCharacterSelectContext() { a = true; }
    static inline bool a = false;
};

}  // namespace TarnGame
