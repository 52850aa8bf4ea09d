/*
 * Works out the game's language as a normalised tag such as "zh-CN". Current asks the running
 * engine's LanguageModule for an override and otherwise falls back to the environment variables;
 * both sources pass through Parse, so callers see one spelling whatever was typed. Primary and
 * Region then split such a tag.
 */
#include "engine/platform/Language.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Plain ASCII tests, so the answer doesn't vary with the C locale. Empty text passes, which is why
// Parse checks the length as well.
bool AllLetters(std::string_view text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string Cased(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

LanguageModule::LanguageModule(std::string_view overrideCode) { SetOverride(overrideCode); }

void LanguageModule::SetOverride(std::string_view code) {
    if (code.empty()) {
        override_.clear();
        return;
    }
    // The normalised form is stored, not the text given: "zh_cn" is kept as "zh-CN".
    if (std::optional<std::string> tag = Language::Parse(code)) {
        override_ = *tag;
        return;
    }
    Log::Warning("Language: \"" + std::string(code) + "\" is not a language code; the language in use (" +
                 (override_.empty() ? Language::FromEnvironment() : override_) + ") stays");
}

std::optional<std::string> Language::Parse(std::string_view locale) {
    // The codeset and modifier say nothing about the language.
    if (std::size_t cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    // Tested after the cut, so "C.UTF-8" reads as English too.
    if (locale == "C" || locale == "POSIX") return std::string("en");

    std::string_view language = locale;
    std::string_view rest;
    if (std::size_t sep = locale.find_first_of("_-"); sep != std::string_view::npos) {
        language = locale.substr(0, sep);
        rest = locale.substr(sep + 1);
    }
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
    std::string tag = Cased(language, false);

    // A script subtag ("zh-Hant-TW") is passed over; the region follows it.
    std::string_view region = rest.substr(0, rest.find_first_of("_-"));
    // With "zh-Hant-TW" `rest` is "Hant-TW", and dropping five characters, the script and its
    // separator, leaves "TW". The last test makes sure that a separator is there: "zh-Hant" skips
    // this and ends as "zh".
    if (region.size() == 4 && AllLetters(region) && region.size() < rest.size()) {
        rest = rest.substr(5);
        region = rest.substr(0, rest.find_first_of("_-"));
    }
    // Two letters or three digits, as in "es-419". Other text is left out without failing the
    // whole tag.
    if ((region.size() == 2 && AllLetters(region)) || (region.size() == 3 && AllDigits(region)))
        tag += "-" + Cased(region, true);
    return tag;
}

std::string Language::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text decides, even if Parse can't read it: the result is then
        // English, and the later ones aren't consulted.
        if (value && *value) return Parse(value).value_or("en");
    }
    return "en";
}

std::string Language::Current() {
    if (Engine* engine = Engine::TryCurrent())
        if (LanguageModule* module = engine->GetModule<LanguageModule>(); module && !module->Override().empty())
            return module->Override();
    return FromEnvironment();
}

// Primary and Region return views into `tag`, so the string behind it must outlive them; don't
// keep the result of a call on a temporary such as Current().
std::string_view Language::Primary(std::string_view tag) { return tag.substr(0, tag.find('-')); }

std::string_view Language::Region(std::string_view tag) {
    std::size_t sep = tag.find('-');
    return sep == std::string_view::npos ? std::string_view{} : tag.substr(sep + 1);
}

}  // namespace engine
