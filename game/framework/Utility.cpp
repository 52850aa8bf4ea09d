/*
 * Gathers static helpers for node layers, the visible world width, and outgoing store and mail
 * links. The link builders read the running framework's settings, or defaults when there is no
 * framework, and escape the text they place in query values. RateUs and SendEmail then hand the
 * finished URL to the opener. The class keeps no state of its own.
 */
#include "game/framework/Utility.h"

#include "engine/core/Node.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "game/framework/TarnGameFramework.h"

namespace TarnGame {
namespace {

const FrameworkSettings& Settings() {
    // Static, so the returned reference stays valid when no framework instance exists.
    static const FrameworkSettings defaults;
    const TarnGameFramework* framework = TarnGameFramework::Instance();
    return framework ? framework->settings : defaults;
}

}  // namespace

void Utility::SetLayerId(engine::Node* node, int layerId) {
    if (!node) return;
    node->SetLayer(layerId);
    for (std::size_t i = 0; i < node->ChildCount(); ++i) SetLayerId(node->GetChild(i), layerId);
}

float Utility::GetScreenWidthInWorld() {
    const engine::Camera* camera = engine::Camera::Main();
    // An orthographic size of 5 and an aspect of 1.5 give 2 * 5 * 1.5 = 15.
    return camera ? 2.0f * camera->OrthographicSize() * camera->Aspect() : 0.0f;
}

glm::vec2 Utility::GetScreenWidthLimit() {
    const engine::Camera* camera = engine::Camera::Main();
    const float x = camera ? camera->Position().x : 0.0f;
    // A camera at x = 2 and a width of 15 give -5.5 and 9.5; with no camera both edges are 0.
    const float half = GetScreenWidthInWorld() / 2.0f;
    return {x - half, x + half};
}

std::string Utility::StorePageUrl() {
    const FrameworkSettings& settings = Settings();
    return "https://" + settings.storeHost + "/store/apps/details?id=" + MyEscapeURL(settings.applicationId);
}

std::string Utility::FeedbackMailUrl(std::string_view emailAddress) {
    const std::string& product = Settings().productName;
    // The version under the greeting tells the developers which build the player runs.
    return "mailto:" + std::string(emailAddress) + "?subject=" + MyEscapeURL("To:" + product) +
           "&body=" + MyEscapeURL("To the developer team!\n\n" + product + " " + std::string(Version()));
}

std::string_view Utility::Version() { return BOWSTAND_VERSION; }

void Utility::RateUs() {
    engine::UrlOpener::Open(StorePageUrl());
    TarnGameFramework::WriteAllowRateUsPopup(false);
}

void Utility::SendEmail(std::string_view emailAddress) { engine::UrlOpener::Open(FeedbackMailUrl(emailAddress)); }

std::string Utility::MyEscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each input byte becomes three characters.
    out.reserve(url.size() * 3);
    for (const char c : url) {
        // Unsigned, because a negative char would index kHex out of range below; byte 0xC3 has to
        // give "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace TarnGame
