#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/Module.h"

namespace engine {

// Opens web pages and mail links with the desktop's opener. The opener is started
// directly with the URL as its one argument (posix_spawnp, never a shell), so no
// character of a URL can be read as a command. Headless runs start nothing; every
// URL accepted is recorded either way, for tests and the report.
//
// Only http, https and mailto URLs are opened, and none with spaces or control
// characters (they must arrive escaped).
class UrlOpenerModule : public Module {
public:
    enum class Mode { Launch, RecordOnly };

    // `opener` is looked up on PATH unless it holds a '/'.
    explicit UrlOpenerModule(Mode mode, std::string opener = "xdg-open");
    ~UrlOpenerModule() override;
    UrlOpenerModule(const UrlOpenerModule&) = delete;
    UrlOpenerModule& operator=(const UrlOpenerModule&) = delete;

    // False when the URL is refused or the opener can't be started (logged).
    bool Open(std::string_view url);
    const std::vector<std::string>& Opened() const { return opened_; }
    // Openers started and not yet finished.
    std::size_t Running() const { return children_.size(); }

    static bool IsAllowed(std::string_view url);

    // Collects the openers that have finished, so none is left a zombie.
    void PreUpdate() override { Reap(); }

private:
    void Reap();

    Mode mode_;
    std::string opener_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

// Shorthand for the running engine's URL opener.
class UrlOpener {
public:
    static bool Open(std::string_view url);
    static const std::vector<std::string>& Opened();
};

}  // namespace engine
