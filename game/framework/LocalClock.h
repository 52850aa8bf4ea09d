#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace TarnGame {

// The device's local wall clock, for the start-up timestamp when the time service
// gives none: whole seconds from 1970-01-01 00:00:00 to the local date and time.
class LocalClock {
public:
    static std::int32_t Now();
    // Headless runs and tests fix the clock so that a run repeats exactly.
    static void SetFixed(std::optional<std::int32_t> seconds) { fixed_ = seconds; }

    // A time-service answer: a decimal int32, white space around it allowed.
    static std::optional<std::int32_t> ParseTimestamp(std::string_view body);

private:
    static inline std::optional<std::int32_t> fixed_;
};

}  // namespace TarnGame
