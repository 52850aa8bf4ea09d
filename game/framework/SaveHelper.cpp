/*
 * Turns JSON text, given directly or read from a file, into a language table. Single-quoted
 * strings are first rewritten so that a strict JSON parser accepts them, then each member is
 * checked and copied. Errors carry the file path or "language text" in front, so the message tells
 * which source failed.
 */
#include "game/framework/SaveHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/platform/WholeFile.h"

namespace TarnGame {
namespace {

// Rewrites single-quoted strings as double-quoted ones; everything else is kept.
std::string NormaliseQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An apostrophe inside such a string, as in "don't", must not start a single-quoted one.
        if (c == '"') {  // copy a double-quoted string as it stands
            out += c;
            for (++i; i < text.size(); ++i) {
                out += text[i];
                // An escaped pair is copied whole, so that \" does not end the string.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    out += text[++i];
                } else if (text[i] == '"') {
                    break;
                }
            }
        } else if (c == '\'') {
            out += '"';
            for (++i; i < text.size() && text[i] != '\''; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    // JSON has no \' escape, so the backslash is dropped; other escapes are kept.
                    if (text[i + 1] == '\'') {
                        out += '\'';
                    } else {
                        out += text[i];
                        out += text[i + 1];
                    }
                    ++i;
                } else if (text[i] == '"') {
                    // A bare double quote would end the rewritten string early: 'say "hi"' becomes
                    // "say \"hi\"".
                    out += "\\\"";
                } else {
                    out += text[i];
                }
            }
            out += '"';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<LTLocalizationData> SaveHelper::ReadData(const std::string& str, bool isFile) {
    std::string text = str;
    const std::string source = isFile ? str : std::string("language text");
    if (isFile) {
        std::string error;
        std::optional<std::string> bytes = engine::whole_file::Read(str, error);
        if (!bytes) {
            // An empty error text marks a missing file, which is no failure; any other read
            // problem throws.
            if (error.empty()) return std::nullopt;
            throw engine::ContentError(str + ": " + error);
        }
        text = std::move(*bytes);
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(NormaliseQuotes(text));
    } catch (const nlohmann::json::exception& e) {
        throw engine::ContentError(source + ": " + e.what());
    }
    if (!root.is_object()) throw engine::ContentError(source + ": a language table must be a JSON object");
    LTLocalizationData data;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) throw engine::ContentError(source + ": the text of '" + key + "' is not a string");
        data.LanguageData[key] = value.get<std::string>();
    }
    // The entry also stays in LanguageData as an ordinary key; without it LanguageType is empty.
    if (auto it = data.LanguageData.find("LanguageType"); it != data.LanguageData.end()) data.LanguageType = it->second;
    return data;
}

}  // namespace TarnGame
