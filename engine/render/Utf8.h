#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
