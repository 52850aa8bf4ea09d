#pragma once
#include <cstdint>

namespace TarnGame {

// What start-up reports. Start-up only ever reports SUCCESS; listeners ignore values they don't handle.
enum class LoadEvenetType : std::int32_t { SUCCESS = 0, NETWORK_TIMEOUT = 1, SERVER_ERROR = 2 };

}  // namespace TarnGame
