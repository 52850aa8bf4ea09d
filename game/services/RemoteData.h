#pragma once
#include <cstdint>

namespace TarnGame {

// The remotely tunable advert percentages, kept in the preference store under
// "remote_data_" + the field's name.
struct RemoteData {
    std::int32_t banner = 0;
    std::int32_t start = 0;
    std::int32_t middle = 100;
    std::int32_t end = 100;
    std::int32_t cbi = 0;
    std::int32_t cbr = 0;

    // The stored values, or the defaults for keys never written.
    static RemoteData Load();
    void Save() const;
};

}  // namespace TarnGame
