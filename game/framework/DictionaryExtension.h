#pragma once
#include <utility>

namespace TarnGame {

class DictionaryExtension {
public:
    // Sets dict[key] = value, inserting or overwriting; returns the dictionary.
    template <class Map, class Key, class Value>
    static Map& AddOrReplace(Map& dict, Key&& key, Value&& value) {
        dict.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
        return dict;
    }
};

}  // namespace TarnGame
