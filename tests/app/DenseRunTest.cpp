#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/app/ReportQueries.h"
#include "tests/support/EdgeRamp.h"

namespace {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture FromSurface(SDL_Surface* surface) {
    Picture picture;
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// The file, and the same stretched twice as large with a linear filter (as a window
// showing a 1280 x 720 canvas on a double-density screen did).
Picture Load(const std::string& file, bool stretch) {
    SDL_Surface* image = IMG_Load(file.c_str());
    if (!image || !stretch) {
        Picture picture = FromSurface(image);
        if (image) SDL_FreeSurface(image);
        return picture;
    }
    SDL_Surface* source = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, image->w * 2, image->h * 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(source, nullptr, large, nullptr);
    Picture picture = FromSurface(large);
    SDL_FreeSurface(large);
    SDL_FreeSurface(source);
    SDL_FreeSurface(image);
    return picture;
}

nlohmann::json RunAtScale(const std::filesystem::path& dir, std::optional<float> scale, const std::string& name) {
    app::RunOptions options;
    options.headless = true;
    options.frames = 90;
    options.scale = scale;
    options.dataDir = (dir / ("data-" + name)).string();
    options.reportFile = (dir / (name + ".json")).string();
    options.screenshotFile = (dir / (name + ".png")).string();
    return apptest::RunToReport(options);
}

}  // namespace

TEST(DenseRun, AtScaleTwoThePictureIsTwiceAsLargeAndSharpAndTheRunTheSame) {
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-dense-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const nlohmann::json single = RunAtScale(dir, std::nullopt, "single");
    const nlohmann::json dense = RunAtScale(dir, 2.0f, "dense");
    // Everything the game measures is on the logical screen: the run is the same run.
    ASSERT_TRUE(single.contains("state"));
    EXPECT_EQ(dense["state"], single["state"]);
    EXPECT_EQ(dense["events"], single["events"]);
    EXPECT_EQ(dense["log"], single["log"]);

    const Picture shot = Load((dir / "dense.png").string(), false);
    EXPECT_EQ(shot.width, 2560);
    EXPECT_EQ(shot.height, 1440);
    const Picture stretched = Load((dir / "single.png").string(), true);
    ASSERT_EQ(stretched.width, 2560);
    // The start screen's strong edges (its white and gold letters, its outlines): about
    // a pixel wide when drawn at the density, about three when the small picture is stretched.
    int edges = 0, stretchedEdges = 0;
    const double sharp = testsupport::MeanEdgeWidth(shot.rgba, shot.width, 0, 0, shot.width, shot.height, edges);
    const double soft =
        testsupport::MeanEdgeWidth(stretched.rgba, stretched.width, 0, 0, stretched.width, stretched.height, stretchedEdges);
    EXPECT_GT(edges, 1000);
    EXPECT_LE(sharp, 2.0) << "stretched: " << soft;
    EXPECT_GE(soft, sharp + 1.0) << "dense: " << sharp;
    std::filesystem::remove_all(dir);
}
