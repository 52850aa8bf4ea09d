#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace TarnGame {

class Utility {
public:
    // The node and every descendant.
    static void SetLayerId(engine::Node* node, int layerId);
    // 0 when there is no main camera.
    static float GetScreenWidthInWorld();
    // World x of the screen's left and right edges.
    static glm::vec2 GetScreenWidthLimit();

    // Opens the game's store page, then disallows the rate-us popup.
    static void RateUs();
    // The version the game was built as.
    static std::string_view Version();
    // Opens a feedback mail to `emailAddress`, the game's version under its greeting.
    static void SendEmail(std::string_view emailAddress);
    // URL-escapes the text, spaces as "%20".
    static std::string MyEscapeURL(std::string_view url);

    // The URLs the two actions open (the store host, application id and product
    // name are framework settings).
    static std::string StorePageUrl();
    static std::string FeedbackMailUrl(std::string_view emailAddress);
};

}  // namespace TarnGame
