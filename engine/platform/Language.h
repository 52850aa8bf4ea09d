#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Module.h"

namespace engine {

// Holds the --lang override for the running engine; the device language itself
// is read from the environment whenever it is asked for.
class LanguageModule : public Module {
public:
    explicit LanguageModule(std::string_view overrideCode = {});
    // Empty when the device's language applies.
    const std::string& Override() const { return override_; }
    // Accepts the forms Language::Parse accepts; anything else is logged and ignored.
    // An empty code clears the override.
    void SetOverride(std::string_view code);

private:
    std::string override_;
};

// Language tags: a lower-case language code, and the upper-case region when one
// was given ("en", "zh-CN", "pt-BR", "ru-RU").
class Language {
public:
    // Reads a POSIX locale ("zh_CN.UTF-8", "sr_RS@latin") or a tag ("zh-CN", "ZH").
    // "C" and "POSIX" read as English. Nothing when the text is neither.
    static std::optional<std::string> Parse(std::string_view locale);
    // The device language: the first of LC_ALL, LC_MESSAGES and LANG that is set and
    // not empty, read with Parse; English when none is, or it can't be read.
    static std::string FromEnvironment();
    // The game's language: the override of the running engine when it has one,
    // otherwise the device language.
    static std::string Current();
    // "zh-CN" -> "zh"; "zh-CN" -> "CN" (empty without a region).
    static std::string_view Primary(std::string_view tag);
    static std::string_view Region(std::string_view tag);
};

}  // namespace engine
