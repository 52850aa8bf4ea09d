#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TarnGame {

// Whole arrays in the preference store, each as one text value: int32 elements
// joined by "|", text elements joined by the letter "n" (so text elements must
// not contain an "n"; the game stores only decimal unit ids that way).
class PlayerPrefsX {
public:
    // False (and the empty text stored) for an empty array.
    static bool SetIntArray(std::string_view key, const std::vector<std::int32_t>& intArray);
    // `defaultSize` copies of `defaultValue` when the key is absent (nothing is
    // stored). An element that is not a decimal int32 (a damaged store) reads as
    // `defaultValue`, in its place, with an error in the log.
    static std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue = 0,
                                                 std::int32_t defaultSize = 0);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
    // Empty for an absent key; the stored text split at every "n" otherwise.
    static std::vector<std::string> GetStringArray(std::string_view key);
};

}  // namespace TarnGame
