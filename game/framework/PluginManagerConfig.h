#pragma once
#include <string>

namespace TarnGame {

// Identifiers of the outside services (adverts, leaderboard, feedback address).
struct PluginManagerConfig {
    std::string iosAppId;
    std::string mediationSdkKey;
    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string iosRewardedId;
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    std::string androidLeaderBoardKey;
    std::string iosLeaderBoardKey;
    std::string developerEmail;
};

}  // namespace TarnGame
