#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace TarnGame {

// A table in authored order, and its lookup by text id. Both hold the same records.
template <class T>
using Table = std::vector<std::shared_ptr<T>>;
template <class T>
using Dictionary = std::map<std::string, std::shared_ptr<T>, std::less<>>;

// Fills `dictionary` from `list` by `key(record)`. A key met twice throws
// engine::ContentError naming the holder and the key.
template <class T, class Key>
void BuildDictionary(std::string_view holder, const Table<T>& list, Dictionary<T>& dictionary, Key key) {
    dictionary.clear();
    for (const auto& record : list) {
        auto [it, added] = dictionary.emplace(key(*record), record);
        if (!added)
            throw engine::ContentError(std::string(holder) + ": duplicate key \"" + it->first + "\"");
    }
}

// The record `id`; an id the table lacks is a content error naming the holder and the id.
template <class T>
T& Lookup(std::string_view holder, const Dictionary<T>& dictionary, std::string_view id) {
    auto it = dictionary.find(id);
    if (it == dictionary.end())
        throw engine::ContentError(std::string(holder) + ": no record with the id \"" + std::string(id) + "\"");
    return *it->second;
}

template <class T>
T* Find(const Dictionary<T>& dictionary, std::string_view id) {
    auto it = dictionary.find(id);
    return it == dictionary.end() ? nullptr : it->second.get();
}

}  // namespace TarnGame
