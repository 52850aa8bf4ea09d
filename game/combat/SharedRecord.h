#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "game/data/ConfigTable.h"

namespace TarnGame::StrategyGameKit {

// The shared record `id` of a table; an id the table lacks is a content error
// naming the table and the id.
template <class T>
std::shared_ptr<T> SharedRecord(const Dictionary<T>& dictionary, std::string_view holder, std::string_view id) {
    auto it = dictionary.find(id);
    if (it == dictionary.end())
        throw engine::ContentError(std::string(holder) + ": no record with the id \"" + std::string(id) + "\"");
    return it->second;
}

// The shared record `id`, or nothing.
template <class T>
std::shared_ptr<T> FindShared(const Dictionary<T>& dictionary, std::string_view id) {
    auto it = dictionary.find(id);
    return it == dictionary.end() ? nullptr : it->second;
}

}  // namespace TarnGame::StrategyGameKit
