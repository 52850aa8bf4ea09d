/*
 * Keeps a repeating claim timer whose state is a time stamp and a claim counter in the
 * preferences. Init must come first, since it builds both keys; Refresh then works out isReady,
 * and Claim restarts the wait and raises the counter. Time comes from TimeManager, so one must
 * exist before any of these run.
 */
#include "game/framework/ClaimTimerObject.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/platform/Preferences.h"
#include "game/framework/TimeManager.h"

namespace TarnGame {
namespace {

// The order must match the values of ClaimTimerType, because an index here is cast straight to the
// enum and back.
constexpr std::array<std::string_view, 4> kTypeNames{"DailyGift", "RecruitingRefresh", "SpecialReward",
                                                     "SpecialRewardPeriod"};

std::int32_t Now() {
    const TimeManager* clock = TimeManager::Instance();
    if (!clock) throw std::logic_error("claim timers need the game clock (TimeManager)");
    return clock->TimeStamp();
}

// By number or by name.
ClaimTimerType ReadType(const nlohmann::json& entry, const std::string& where) {
    auto it = entry.find("timerType");
    if (it == entry.end() || it->is_null()) return ClaimTimerType::DailyGift;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (it->is_string() && it->get<std::string>() == kTypeNames[i]) return static_cast<ClaimTimerType>(i);
        // Both 2 and "SpecialReward" give SpecialReward; 2.0 is not an integer in JSON terms and
        // ends in the error below.
        if (it->is_number_integer() && it->get<std::int64_t>() == static_cast<std::int64_t>(i))
            return static_cast<ClaimTimerType>(i);
    }
    throw engine::ContentError(where + ": timerType " + it->dump() + " is not a ClaimTimerType");
}

}  // namespace

std::string_view ClaimTimerTypeName(ClaimTimerType type) {
    // A negative value becomes a huge index here, so the one comparison below covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view("Unknown");
}

void ClaimTimerObject::Init() {
    keyTimeStamp = slotName + "_time_stamp";
    keyContinuePeriods = slotName + "_continue_periods";
    // A stamp from an earlier run is kept, so the wait goes on across restarts. With period 600 at
    // time 10000, startAvailable stores 9400, which Refresh finds ready at once; without it 10000
    // is stored and the wait is the full 600.
    if (!engine::Preferences::HasKey(keyTimeStamp))
        engine::Preferences::SetInt(keyTimeStamp, startAvailable ? Now() - period : Now());
    continuePeriods = StoredContinuePeriods();
}

void ClaimTimerObject::Refresh() {
    isReady = Now() - StoredTimeStamp() >= period;
    continuePeriods = StoredContinuePeriods();
}

void ClaimTimerObject::Claim() {
    // The next period counts from the moment of the claim, not from when it fell due.
    engine::Preferences::SetInt(keyTimeStamp, Now());
    // The counter starts at -1 when nothing is stored, so the first claim writes 0 and the second
    // 1. isReady keeps its value until the next Refresh.
    engine::Preferences::SetInt(keyContinuePeriods, continuePeriods + 1);
    continuePeriods = StoredContinuePeriods();
}

// With stamp 1000 and period 600, time 1200 gives 400 left; time 1700 gives -100, raised to 0.
std::int32_t ClaimTimerObject::GetTimeToClaim() const { return std::max(0, StoredTimeStamp() + period - Now()); }

std::int32_t ClaimTimerObject::StoredTimeStamp() const { return engine::Preferences::GetInt(keyTimeStamp, 0); }

std::int32_t ClaimTimerObject::StoredContinuePeriods() const {
    return engine::Preferences::HasKey(keyContinuePeriods) ? engine::Preferences::GetInt(keyContinuePeriods, -1) : -1;
}

ClaimTimerObject ClaimTimerObject::FromJson(const nlohmann::json& entry, const std::string& where) {
    ClaimTimerObject timer;
    try {
        timer.timerType = ReadType(entry, where);
        // The slot name is required, as both preference keys are made from it; a missing one
        // throws and is reported below with its place.
        timer.slotName = entry.at("slotName").get<std::string>();
        timer.period = entry.value("period", 0);
        timer.startAvailable = entry.value("startAvailable", false);
    } catch (const nlohmann::json::exception& e) {
        throw engine::ContentError(where + ": " + e.what());
    }
    return timer;
}

}  // namespace TarnGame
