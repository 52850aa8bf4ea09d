#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelDensity.h"

using namespace engine;

using ScreenshotTest = RenderTest;

namespace {

// The picture of a camera's background, written and read back at its size.
void ExpectBackgroundShot(RenderModule& render, const std::filesystem::path& file, int width = 1280, int height = 720) {
    ASSERT_TRUE(render.Screenshot(file));
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, width);
    EXPECT_EQ(image->h, height);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), (Color32{200, 100, 50, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

}  // namespace

TEST_F(ScreenshotTest, WritesTheLogicalScreenToPngOffscreen) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "render_screenshot";
    std::filesystem::create_directories(dir);
    Node* node = Node::Create("Camera");
    node->AddComponent<Camera>()->SetBackgroundColor(ToColor(Color32{200, 100, 50, 255}));
    engine.StepFrames(2);
    ExpectBackgroundShot(*render, dir / "shot.png");

    EXPECT_FALSE(render->Screenshot(dir / "missing" / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    std::filesystem::remove_all(dir);
}

TEST(WindowScreenshotTest, TheWindowDrawsThePictureAtItsOwnSize) {
#ifdef __SANITIZE_ADDRESS__
    // The GL driver behind SDL's offscreen video leaks from a library it has unloaded,
    // which LeakSanitizer cannot suppress by name.
    GTEST_SKIP() << "the window backend is not checked under LeakSanitizer";
#endif
    Engine engine;
    InstallResources(engine);
    RenderModule& render = InstallRender(engine, false);
    if (!render.GetDisplay().IsWindow()) GTEST_SKIP() << "no window can be opened here";
    SDL_SetWindowSize(render.GetDisplay().Window(), 1000, 1000);
    EXPECT_FLOAT_EQ(render.GetDisplay().CurrentLetterbox().scale, 1000.0f / 1280.0f);
    Node::Create("Camera")->AddComponent<Camera>()->SetBackgroundColor(ToColor(Color32{200, 100, 50, 255}));
    engine.StepFrames(2);
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "render_window_screenshot";
    std::filesystem::create_directories(dir);
    // The letterboxed picture in the window's own pixels, nothing stretched.
    EXPECT_FLOAT_EQ(render.GetDisplay().Density(), 1000.0f / 1280.0f);
    ExpectBackgroundShot(render, dir / "shot.png", 1000, 563);
    // Made larger (say fullscreen on a dense display), it draws at its new size and
    // its art as densely.
    SDL_SetWindowSize(render.GetDisplay().Window(), 2560, 1440);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(render.GetDisplay().Density(), 2.0f);
    EXPECT_EQ(PixelDensity::Art(), 2);
    ExpectBackgroundShot(render, dir / "shot.png", 2560, 1440);
    std::filesystem::remove_all(dir);
}
