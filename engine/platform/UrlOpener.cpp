/*
 * Checks a URL, starts the desktop's opener on it as a child process and records it. Open returns
 * as soon as the child has started; how the child ended comes out later in Reap, which runs each
 * PreUpdate and once at destruction.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/platform/ModuleAccess.h"

extern char** environ;

namespace engine {
namespace {

std::string LowerScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool letter = c >= 'a' && c <= 'z';
        if (!letter && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
        scheme += c;
    }
    return scheme;
}

}  // namespace

UrlOpenerModule::UrlOpenerModule(Mode mode, std::string opener) : mode_(mode), opener_(std::move(opener)) {}

UrlOpenerModule::~UrlOpenerModule() { Reap(); }

bool UrlOpenerModule::IsAllowed(std::string_view url) {
    // Unsigned, because as negative chars the bytes from 0x80 up would count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string scheme = LowerScheme(url);
    if (scheme.empty()) return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool UrlOpenerModule::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("UrlOpener: refused \"" + std::string(url) + "\": only http, https and mailto URLs are opened");
        return false;
    }
    if (mode_ == Mode::Launch) {
        std::string argument(url);
        char* argv[] = {opener_.data(), argument.data(), nullptr};
        pid_t child = 0;
        // posix_spawnp returns the error number instead of setting errno.
        const int failure = posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, argv, environ);
        if (failure != 0) {
            Log::Error("UrlOpener: cannot start " + opener_ + " for " + argument + ": " + std::strerror(failure));
            return false;
        }
        children_.push_back(child);
    }
    opened_.emplace_back(url);
    return true;
}

void UrlOpenerModule::Reap() {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        // WNOHANG returns 0 at once for a child still running, so a frame never waits for an
        // opener.
        const pid_t result = waitpid(children_[i], &status, WNOHANG);
        if (result == 0) {
            ++i;
            continue;
        }
        if (result > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning("UrlOpener: " + opener_ + " exited with code " + std::to_string(WEXITSTATUS(status)));
        else if (result > 0 && WIFSIGNALED(status))
            Log::Warning("UrlOpener: " + opener_ + " was ended by signal " + std::to_string(WTERMSIG(status)));
        // The next child slides into slot i, so i stays put. A child that waitpid can't find is
        // dropped here too, without a warning.
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool UrlOpener::Open(std::string_view url) { return RequireModule<UrlOpenerModule>("UrlOpener").Open(url); }
const std::vector<std::string>& UrlOpener::Opened() { return RequireModule<UrlOpenerModule>("UrlOpener").Opened(); }

}  // namespace engine
