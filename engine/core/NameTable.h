#pragma once

// An enum's names as a constant table of {value, name} pairs, looked up both ways.
// The tables are short and read rarely (logs, content parsing), so a walk serves.

#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <typename Enum>
using NameEntry = std::pair<Enum, std::string_view>;

template <typename Table, typename Enum>
std::optional<std::string_view> NameIn(const Table& table, Enum value) {
    for (const auto& [entryValue, name] : table)
        if (entryValue == value) return name;
    return std::nullopt;
}

template <typename Table>
auto ValueIn(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [value, entryName] : table)
        if (entryName == name) return value;
    return std::nullopt;
}

}  // namespace engine
