#include "game/ui/LenientJson.h"

namespace TarnGame {
namespace {

// Copies the double-quoted string starting at text[i]; returns the index after it.
std::size_t CopyDoubleQuoted(std::string_view text, std::size_t i, std::string& out) {
    out += text[i++];
    while (i < text.size()) {
        const char c = text[i++];
        out += c;
        if (c == '\\' && i < text.size()) {
            out += text[i++];
        } else if (c == '"') {
            break;
        }
    }
    return i;
}

// Rewrites the single-quoted string starting at text[i]; returns the index after it.
std::size_t RewriteSingleQuoted(std::string_view text, std::size_t i, std::string& out) {
    out += '"';
    ++i;
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '\'') break;
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\' && i < text.size()) {
            // \' means a quote; every other escape is JSON's own.
            const char next = text[i++];
            if (next == '\'') {
                out += '\'';
            } else {
                out += '\\';
                out += next;
            }
        } else {
            out += c;
        }
    }
    out += '"';
    return i;
}

// Copies a comment starting at text[i] (after its first '/'); returns the index after it.
std::size_t CopyComment(std::string_view text, std::size_t i, std::string& out) {
    const bool line = text[i + 1] == '/';
    const std::string_view end = line ? "\n" : "*/";
    const std::size_t stop = text.find(end, i + 2);
    const std::size_t after = stop == std::string_view::npos ? text.size() : stop + end.size();
    out.append(text.substr(i, after - i));
    return after;
}

}  // namespace

std::string DoubleQuoteStrings(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = CopyDoubleQuoted(text, i, out);
        } else if (c == '\'') {
            i = RewriteSingleQuoted(text, i, out);
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            i = CopyComment(text, i, out);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

nlohmann::json ParseLenientJson(std::string_view text) {
    return nlohmann::json::parse(DoubleQuoteStrings(text), nullptr, true, true);
}

}  // namespace TarnGame
