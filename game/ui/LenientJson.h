#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace TarnGame {

// JSON as translators write it: strings may also be single-quoted ('it''s' is not
// an escape; write 'it\'s'), and // or /* */ comments are allowed. Throws
// nlohmann::json::parse_error for anything else that is not JSON.
nlohmann::json ParseLenientJson(std::string_view text);

// The text with every single-quoted string rewritten as a double-quoted one; text
// inside double-quoted strings and comments is left as it is.
std::string DoubleQuoteStrings(std::string_view text);

}  // namespace TarnGame
