/*
 * Produces start-up time in whole seconds, either from the device clock shifted by its zone offset
 * or parsed from the text of a time-service answer.
 */
#include "game/framework/LocalClock.h"

#include <charconv>
#include <ctime>

namespace TarnGame {

std::int32_t LocalClock::Now() {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local date and time read as if it were UTC: UTC seconds plus the zone's offset.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(now) + local.tm_gmtoff);
}

std::optional<std::int32_t> LocalClock::ParseTimestamp(std::string_view body) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = body.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    body = body.substr(first, body.find_last_not_of(kSpace) - first + 1);
    // from_chars takes a leading minus but no plus, so one plus is stripped here. Without the
    // second check, "+-5" would then read as -5.
    if (body.front() == '+') {
        body.remove_prefix(1);
        if (body.empty() || body.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = body.data() + body.size();
    auto [ptr, error] = std::from_chars(body.data(), end, value);
    // Text left over, as in "12 34", or a number beyond int32 gives nothing.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace TarnGame
