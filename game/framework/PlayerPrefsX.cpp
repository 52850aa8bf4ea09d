/*
 * Keeps arrays in the preference store as one joined text per key and splits them again on
 * reading. Both writers replace what the key held, and their result tells whether the array had
 * elements, not whether the store took the value. The two readers differ on a stored empty text:
 * integers come back as an empty array, strings as an array with one empty element.
 */
#include "game/framework/PlayerPrefsX.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace TarnGame {
namespace {

// Cuts at every separator and keeps empty pieces: "1||2" gives "1", "" and "2", and an empty text
// gives one empty piece. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

std::optional<std::int32_t> ParseInt(std::string_view piece) {
    std::int32_t value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, error] = std::from_chars(piece.data(), end, value);
    // The whole piece must be a number, so "7x", " 7" and an empty piece give nothing.
    if (error != std::errc() || ptr != end || piece.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool PlayerPrefsX::SetIntArray(std::string_view key, const std::vector<std::int32_t>& intArray) {
    std::string text;
    for (std::size_t i = 0; i < intArray.size(); ++i) {
        if (i > 0) text += '|';
        text += std::to_string(intArray[i]);
    }
    engine::Preferences::SetString(key, text);
    return !intArray.empty();
}

std::vector<std::int32_t> PlayerPrefsX::GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                    std::int32_t defaultSize) {
    if (!engine::Preferences::HasKey(key))
        return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    const std::string text = engine::Preferences::GetString(key);
    std::vector<std::int32_t> values;
    // Without this, the one empty piece from Split would count as damaged and read as a default
    // value.
    if (text.empty()) return values;
    std::size_t damaged = 0;
    for (std::string_view piece : Split(text, '|')) {
        const std::optional<std::int32_t> value = ParseInt(piece);
        damaged += !value;
        // A damaged element still fills its place, so later indexes stay right: "4|x|6" with
        // default 0 reads as 4, 0, 6.
        values.push_back(value.value_or(defaultValue));
    }
    if (damaged > 0)
        engine::Log::Error("preference '" + std::string(key) + "' holds \"" + text + "\", of which " +
                           std::to_string(damaged) + " element(s) are not int32 numbers; they read as " +
                           std::to_string(defaultValue));
    return values;
}

bool PlayerPrefsX::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
    std::string text;
    for (std::size_t i = 0; i < stringArray.size(); ++i) {
        if (i > 0) text += 'n';
        text += stringArray[i];
    }
    engine::Preferences::SetString(key, text);
    return !stringArray.empty();
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key) {
    std::vector<std::string> values;
    if (!engine::Preferences::HasKey(key)) return values;
    const std::string text = engine::Preferences::GetString(key);
    for (std::string_view piece : Split(text, 'n')) values.emplace_back(piece);
    return values;
}

}  // namespace TarnGame
