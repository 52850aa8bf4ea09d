#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace engine {

// Fonts by family name, found through fontconfig and opened with SDL2_ttf at the
// sizes asked for. Process-wide and kept open: a game uses a handful of sizes.
class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    // Families tried, in order, for characters the asked-for font has no glyph for.
    static constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei", "Loma"};

    static FontLibrary& Get();
    ~FontLibrary();

    // The font file of a family; an unknown family gives the default family's file
    // with one warning per name. Empty when not even the default is installed.
    std::filesystem::path FindFamily(std::string_view family);
    // Whether the device has a font of this family (a generic family, "sans-serif",
    // counts when it resolves to any font). Quiet: it only probes.
    bool HasFamily(std::string_view family);
    // The font at a pixel size, times `density` (a picture drawn for a denser canvas);
    // null (with an error) when no font can be opened.
    TTF_Font* Font(std::string_view family, int pixelSize, float density = 1.0f);
    // The first of `primary` and the fallback fonts at that size that has this character.
    TTF_Font* FontFor(TTF_Font* primary, int pixelSize, char32_t codepoint, float density = 1.0f);
    // Closes the fonts opened for other densities than this one (and 1, which measures
    // every text): a window resized through many sizes keeps only the fonts it uses.
    // No font pointer may be held across the call.
    void KeepDensity(float density);

private:
    FontLibrary();
    struct FontFile {
        std::filesystem::path path;
        int faceIndex = 0;
    };
    FontFile Match(const std::string& family, bool& exact);
    const FontFile& Resolve(std::string_view family);

    bool ttfReady_ = false;
    FcConfig* config_ = nullptr;
    std::map<std::string, FontFile, std::less<>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    // Fonts opened for a density other than 1, by file, opened size and density.
    std::map<std::tuple<std::string, int, float>, TTF_Font*> scaled_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
