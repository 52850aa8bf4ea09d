#pragma once
#include <map>

#include "engine/core/Component.h"
#include "game/framework/ClaimTimerObject.h"

namespace TarnGame {

// The claim timers of TarnGameData.claimTimerArray by type, built on first request.
class ClaimTimerHelper : public engine::ComponentT<ClaimTimerHelper> {
public:
    ClaimTimerHelper() = default;
    ClaimTimerHelper(const ClaimTimerHelper& other) : engine::ComponentT<ClaimTimerHelper>(other) {}
    ~ClaimTimerHelper() override;

    static ClaimTimerHelper* Instance() { return instance_; }

    // Nothing (and a log line) for a type with no timer.
    ClaimTimerObject* GetClaimTimer(ClaimTimerType type);

    void Awake() override;
    void OnDestroy() override;

    std::map<ClaimTimerType, ClaimTimerObject> timerDic;
    bool isInit = false;

private:
    void BuildTimers();
    static inline ClaimTimerHelper* instance_ = nullptr;
};

}  // namespace TarnGame
