/*
 * Turns a family name, a pixel size and a density into an open SDL_ttf font. Resolve asks
 * fontconfig for a file and remembers the answer by name; Font opens that file and keeps the
 * handle, in fonts_ for density 1 and in scaled_ for other densities, so KeepDensity can close
 * scaled fonts alone. FontFor goes back through Font for each fallback family it has to try. The
 * library owns the handles it gives out, so callers must not close them.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "engine/platform/Log.h"

namespace engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

// Either half can fail alone: without SDL_ttf, Font gives null; without fontconfig, Match finds no
// path and Font gives null as well.
FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) Log::Error("cannot read the fontconfig configuration");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    // Density 0 matches no key made for a positive density, so those fonts all close here, while
    // SDL_ttf is still running.
    KeepDensity(0.0f);
    if (config_) FcConfigDestroy(config_);
    if (ttfReady_) TTF_Quit();
}

FontLibrary::FontFile FontLibrary::Match(const std::string& family, bool& exact) {
    exact = false;
    FontFile found;
    if (!config_) return found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions must come before FcFontMatch: they apply the configured aliases and fill
    // in what the pattern leaves open.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to `match`, so it is copied into the path before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
        // fontconfig always offers something; only a font of that very family counts.
        FcChar8* name = nullptr;
        // A font may list several family names, so each is compared, ignoring case, until the
        // index runs past the last.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) exact = true;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The reference stays good while other families are added: map entries do not move, and nothing
// here erases from files_.
const FontLibrary::FontFile& FontLibrary::Resolve(std::string_view family) {
    if (auto it = files_.find(family); it != files_.end()) return it->second;
    bool exact = false;
    FontFile file = Match(std::string(family), exact);
    if (!exact) {
        if (warned_.insert(std::string(family)).second)
            Log::Warning("unknown font family '" + std::string(family) + "', using " + kDefaultFamily);
        bool defaultExact = false;
        FontFile fallback = Match(kDefaultFamily, defaultExact);
        // `defaultExact` is not consulted: any file offered for the default family is taken, and
        // with none the first match stays.
        if (!fallback.path.empty()) file = fallback;
    }
    return files_.emplace(std::string(family), std::move(file)).first->second;
}

// Goes to Match directly, so a probe neither warns nor fills files_, but it repeats the fontconfig
// search on each call.
bool FontLibrary::HasFamily(std::string_view family) {
    bool exact = false;
    const FontFile file = Match(std::string(family), exact);
    if (exact) return true;
    // Fontconfig answers a generic name with a real family, so `exact` stays false and having a
    // file is enough.
    static constexpr const char* kGeneric[] = {"sans-serif", "serif", "monospace", "sans", "mono"};
    for (const char* generic : kGeneric)
        if (strcasecmp(generic, std::string(family).c_str()) == 0) return !file.path.empty();
    return false;
}

std::filesystem::path FontLibrary::FindFamily(std::string_view family) { return Resolve(family).path; }

TTF_Font* FontLibrary::Font(std::string_view family, int pixelSize, float density) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const FontFile& file = Resolve(family);
    if (file.path.empty()) return nullptr;
    // Keyed by file and face rather than family, so two names that resolve to the same face share
    // one handle.
    std::string name = file.path.string() + "#" + std::to_string(file.faceIndex);
    // Size 13 at density 1.5 gives 19.5, opened as 20; size 600 at density 3 is first cut to 512,
    // then 1536 is cut to 1024.
    const int opened = density == 1.0f ? pixelSize : std::clamp(static_cast<int>(std::lround(pixelSize * density)), 1, 1024);
    auto open = [&]() {
        TTF_Font* font = TTF_OpenFontIndex(file.path.string().c_str(), opened, file.faceIndex);
        if (!font) Log::Error("cannot open the font " + file.path.string() + ": " + TTF_GetError());
        return font;
    };
    // A font that fails to open is remembered as missing, so it is not retried every frame.
    if (density == 1.0f) {
        const auto key = std::make_pair(std::move(name), pixelSize);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        return fonts_.emplace(key, open()).first->second;
    }
    // Density is part of the key though the size already includes it: 20 at 1.5 and 15 at 2 both
    // open at 30, yet KeepDensity must be able to drop one and keep the other.
    const auto key = std::make_tuple(std::move(name), opened, density);
    if (auto it = scaled_.find(key); it != scaled_.end()) return it->second;
    return scaled_.emplace(key, open()).first->second;
}

void FontLibrary::KeepDensity(float density) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // An exact float comparison, so pass the very value that was given to Font.
        if (std::get<2>(it->first) == density) {
            ++it;
            continue;
        }
        if (it->second) TTF_CloseFont(it->second);
        it = scaled_.erase(it);
    }
}

// `pixelSize` is the size before density, since Font multiplies it. When no fallback has the
// character either, `primary` comes back, which may be null.
TTF_Font* FontLibrary::FontFor(TTF_Font* primary, int pixelSize, char32_t codepoint, float density) {
    if (primary && TTF_GlyphIsProvided32(primary, codepoint)) return primary;
    for (const char* family : kFallbackFamilies) {
        TTF_Font* font = Font(family, pixelSize, density);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) return font;
    }
    return primary;
}

}  // namespace engine
