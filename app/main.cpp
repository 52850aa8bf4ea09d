/*
 * Reads the command line, answers help and version requests without building the game, then picks
 * a renderer and runs the game. The exit status is 2 for a bad command line, 1 for an exception
 * and otherwise what Run returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/RunOptions.h"
#include "engine/render/Display.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "bowstand: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << app::VersionText();
        return 0;
    }
    // Chosen before GameApp is built; a name other than the two tested here means Auto.
    engine::ChooseWindowRenderer(options->renderer == "gpu"        ? engine::WindowRenderer::Gpu
                                 : options->renderer == "software" ? engine::WindowRenderer::Software
                                                                   : engine::WindowRenderer::Auto);
    try {
        app::GameApp game(*options, argv[0]);
#if !defined(__SANITIZE_ADDRESS__)
        // A sanitized build prints its own, better account of a crash.
        game.ReportCrashes();
#endif
        return game.Run();
    } catch (const std::exception& e) {
        std::cerr << "bowstand: " << e.what() << "\n";
        return 1;
    }
}
