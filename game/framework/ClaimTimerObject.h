#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace TarnGame {

enum class ClaimTimerType : std::int32_t { DailyGift = 0, RecruitingRefresh = 1, SpecialReward = 2, SpecialRewardPeriod = 3 };

std::string_view ClaimTimerTypeName(ClaimTimerType type);

// A timer that allows one claim per period, measured on the game clock
// (TimeManager::TimeStamp). Its state lives in the preference store under two
// keys made from `slotName`.
class ClaimTimerObject {
public:
    static constexpr std::int32_t SecondsOfDay = 86400;

    // Builds the keys; on first use stores the reference point (a period back when
    // the first claim is available at once).
    void Init();
    void Refresh();
    // Callers check IsReady first.
    void Claim();
    std::int32_t GetTimeToClaim() const;
    bool IsReady() const { return isReady; }
    std::int32_t ContinuePeriods() const { return continuePeriods; }

    // Reads `timerType`, `slotName`, `period` and `startAvailable`; throws ContentError naming `where`.
    static ClaimTimerObject FromJson(const nlohmann::json& entry, const std::string& where);

    std::string keyTimeStamp;
    std::string keyContinuePeriods;
    ClaimTimerType timerType = ClaimTimerType::DailyGift;
    std::string slotName;
    std::int32_t period = 0;
    bool startAvailable = false;
    bool isReady = false;
    std::int32_t continuePeriods = -1;

private:
    std::int32_t StoredTimeStamp() const;
    std::int32_t StoredContinuePeriods() const;
};

}  // namespace TarnGame
