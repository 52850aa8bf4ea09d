#pragma once
#include <optional>
#include <string>

#include "game/framework/LTLocalizationData.h"

namespace TarnGame {

// Reads a language table from a JSON object of key → text members.
class SaveHelper {
public:
    // `str` is the JSON text, or with `isFile` a file path (a missing file gives
    // nothing). Strings may be single-quoted. Malformed JSON, a top level that is
    // not an object, or a member that is not a text throws engine::ContentError.
    static std::optional<LTLocalizationData> ReadData(const std::string& str, bool isFile);
};

}  // namespace TarnGame
