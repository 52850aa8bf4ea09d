/*
 * Builds the claim timers once from the game data and hands them out by type. The first
 * GetClaimTimer call that finds TarnGameData present copies each record, initialises the copy and
 * stores it; later calls only look it up.
 */
#include "game/framework/ClaimTimerHelper.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/framework/TarnGameData.h"

namespace TarnGame {

ClaimTimerHelper::~ClaimTimerHelper() {
    // The pointer is cleared only if it is still ours, so destroying an older helper does not drop
    // a newer one.
    if (instance_ == this) instance_ = nullptr;
}

void ClaimTimerHelper::Awake() { instance_ = this; }

void ClaimTimerHelper::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

ClaimTimerObject* ClaimTimerHelper::GetClaimTimer(ClaimTimerType type) {
    if (!isInit) BuildTimers();
    auto it = timerDic.find(type);
    if (it == timerDic.end()) {
        engine::Log::Info("类型：" + std::string(ClaimTimerTypeName(type)) + " 不存在");
        return nullptr;
    }
    return &it->second;
}

void ClaimTimerHelper::BuildTimers() {
    // Without the framework's data there is nothing to build from yet; try again later.
    const TarnGameData* data = TarnGameData::Instance();
    if (!data) return;
    isInit = true;
    for (const ClaimTimerObject& record : data->claimTimerArray) {
        // The first record of a type wins; later ones are logged and skipped before Init can touch
        // their stored keys.
        if (timerDic.contains(record.timerType)) {
            engine::Log::Info("Timer已经被添加，类型：" + std::string(ClaimTimerTypeName(record.timerType)));
            continue;
        }
        ClaimTimerObject timer = record;
        timer.Init();
        // The map does not move its elements, so pointers from GetClaimTimer survive later
        // inserts.
        timerDic.emplace(timer.timerType, std::move(timer));
    }
}

}  // namespace TarnGame
