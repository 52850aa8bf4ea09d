/*
 * Turns the argument list into a RunOptions in one pass, then checks which options may go
 * together. Flags without a value are matched in the loop itself; the others are looked up in a
 * table that maps the option's name to a setter, which stores the value and says whether it is
 * acceptable. The first fault ends the parse with a message and no options, so a caller does not
 * see a half-filled result.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <functional>
#include <map>

namespace app {
namespace {

// Accepts the text only when from_chars reads it to the end: "45" passes, while "", " 45", "+45"
// and "45x" fail, as does a number outside T's range. An unsigned T takes no minus sign, so a seed
// of -1 is refused. After a false result `out` may have changed: "45x" leaves 45 in it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// %g drops trailing zeros, where std::to_string prints six decimals: 90 gives "90", not
// "90.000000". Huge values turn to exponent form, so the text fits the buffer.
std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

using Setter = std::function<bool(RunOptions&, const std::string&)>;

// The table is built on the first call and shared by later ones. A setter may store a value before
// refusing it; that is harmless because ParseCommandLine then discards the whole RunOptions.
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> options = {
        {"--data-dir", [](RunOptions& o, const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--assets", [](RunOptions& o, const std::string& v) { o.assetsDir = v; return !v.empty(); }},
        {"--scene", [](RunOptions& o, const std::string& v) { o.scene = v; return !v.empty(); }},
        {"--stage", [](RunOptions& o, const std::string& v) { o.stage = v; return !v.empty(); }},
        {"--mode", [](RunOptions& o, const std::string& v) { o.mode = v; return v == "main" || v == "endless"; }},
        {"--seed", [](RunOptions& o, const std::string& v) { return ParseNumber(v, o.seed); }},
        {"--fps", [](RunOptions& o, const std::string& v) { return ParseNumber(v, o.fps) && o.fps >= 1 && o.fps <= 1000; }},
        {"--frames", [](RunOptions& o, const std::string& v) {
             // Parsed into a local so that o.frames is set only by a valid count. Zero is valid
             // and counts as given, because the optional then holds a value.
             int n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds", [](RunOptions& o, const std::string& v) {
             double s = 0;
             // from_chars also reads "inf" and "nan". A NaN would pass both s < 0 and the later
             // frame limit, since comparisons with it are false, so isfinite has to stop it here.
             if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) return false;
             o.seconds = s;
             return true;
         }},
        {"--input", [](RunOptions& o, const std::string& v) { o.inputScript = v; return !v.empty(); }},
        {"--replay", [](RunOptions& o, const std::string& v) { o.replayFile = v; return !v.empty(); }},
        {"--report", [](RunOptions& o, const std::string& v) { o.reportFile = v; return !v.empty(); }},
        {"--screenshot", [](RunOptions& o, const std::string& v) { o.screenshotFile = v; return !v.empty(); }},
        {"--lang", [](RunOptions& o, const std::string& v) { o.language = v; return !v.empty(); }},
        {"--time-url", [](RunOptions& o, const std::string& v) { o.timeUrl = v; return !v.empty(); }},
        {"--clock", [](RunOptions& o, const std::string& v) {
             // The 32-bit type is the upper limit: 2147483647 is accepted, and 2147483648 fails to
             // parse.
             std::int32_t seconds = 0;
             o.clock = v;
             return v == "now" || (ParseNumber(v, seconds) && seconds >= 0);
         }},
        {"--renderer", [](RunOptions& o, const std::string& v) {
             o.renderer = v;
             return v == "auto" || v == "gpu" || v == "software";
         }},
        {"--log-level", [](RunOptions& o, const std::string& v) {
             o.logLevel = v;
             return v == "debug" || v == "info" || v == "warning" || v == "error" || v == "off";
         }},
    };
    return options;
}

}  // namespace

// A replay brings its own battle, player's side and input.
constexpr const char* kNotWithReplay[] = {"--scene", "--stage",    "--mode",    "--seed",
                                          "--fps",   "--autoplay", "--input", "--data-dir", "--bot"};

std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunOptions options;
    // The option names as typed, needed for the --replay check: RunOptions alone cannot tell a
    // given --seed 1 from the default seed of 1.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--seed=7" is kept as "--seed"; without an '=' find returns npos and substr takes the
        // whole argument.
        given.push_back(arg.substr(0, arg.find('=')));
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (arg == "--bot") {
            options.bot = true;
            continue;
        }
        // Help does not end the parse: the remaining arguments are still checked, so an unknown
        // option after --help is still an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--fullscreen" || arg == "--windowed") {
            const bool fullscreen = arg == "--fullscreen";
            // Repeating the same flag is fine, only its opposite is a conflict. The optional keeps
            // "not given" apart from --windowed, which stores false.
            if (options.fullscreen && *options.fullscreen != fullscreen) {
                error = "give --fullscreen or --windowed, not both";
                return std::nullopt;
            }
            options.fullscreen = fullscreen;
            continue;
        }
        std::string name = arg, value;
        // Kept apart from `value` because "--lang=" does have a value, the empty one: its setter
        // refuses it, and the next argument is not taken in its place.
        bool hasValue = false;
        // Only the first '=' splits, so "--input=a=b.json" gives the value "a=b.json".
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // A flag written with a value, such as "--headless=1", matches none of the comparisons
        // above and is not in the table, so it ends up here as unknown.
        auto it = ValueOptions().find(name);
        if (it == ValueOptions().end()) {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return std::nullopt;
            }
            // Moving i past the value keeps it from being read as an option or added to `given`.
            // It is taken as it stands, even when it starts with "--".
            value = args[++i];
        }
        if (!it->second(options, value)) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the arguments does not matter. With several
    // conflicts, the one named is the first in kNotWithReplay, not the first typed.
    if (!options.replayFile.empty())
        for (const char* option : kNotWithReplay)
            if (std::find(given.begin(), given.end(), option) != given.end()) {
                error = std::string("--replay plays the battle as it was recorded; it cannot go with ") + option;
                return std::nullopt;
            }
    if (options.bot && options.autoplay) {
        error = "give --bot or --autoplay, not both: each plays the player's side";
        return std::nullopt;
    }
    // This asks whether both were given, not what they hold: --frames 0 with --seconds 0 is
    // refused too.
    if (options.frames && options.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    // The run counts its frames in an int: more would wrap to a run of no frame at all.
    if (options.seconds && *options.seconds * options.fps > std::numeric_limits<int>::max()) {
        // The division rounds down, so the limit named is itself accepted: at 45 frames a second
        // 2147483647 / 45 gives 47721858 seconds. The setter for --fps refuses values below 1, so
        // the divisor is not zero.
        error = "--seconds " + FormatSeconds(*options.seconds) + " is more than " +
                std::to_string(std::numeric_limits<int>::max() / options.fps) + " seconds at " +
                std::to_string(options.fps) + " frames a second";
        return std::nullopt;
    }
    return options;
}

// The text is kept by hand: a new option, or a changed default in RunOptions such as the 45 frames
// or the "info" level, has to be written here as well.
const char* UsageText() {
    return R"(Usage: bowstand [options]

Runs the game in a window, or headless for tests and automation.

  --headless            run without a window, stepping exactly 1/fps per frame
  --data-dir DIR        the save folder (default $XDG_DATA_HOME/bowstand)
  --assets DIR          the content folder (default: found next to the program)
  --scene NAME          boot the framework, then load this scene
  --stage ID            the stage of the battle (with --scene)
  --mode main|endless   the battle mode (with --scene)
  --autoplay            battles: summon the line-up's units, in turn, as the
                        energy allows (the player's side plays itself)
  --bot                 a player bot plays the game through its screens: it
                        fights each battle, spends between battles, claims the
                        daily gift and goes on to the furthest stage reached;
                        each battle it finishes logs a line "bot: battle N stage
                        ID won|lost S s gold G diamonds D hero_deaths H try T",
                        and the report gains state.bot; with --mode endless
                        it plays endless battles instead of the campaign
  --seed N              seed of the game's random generator (default 1)
  --fps N               target frame rate (default 45)
  --frames N            headless: stop after N frames
  --seconds S           headless: stop after S seconds of frames
  --input SCRIPT.json   replay timed taps, keys and UI clicks
  --replay FILE         fight a recorded battle again (from the data folder's
                        replays/), headless or in the window; the profile is
                        left untouched
  --report REPORT.json  headless: write what happened as JSON
  --screenshot FILE.png save the last frame as a picture
  --lang CODE           the language (default from LC_ALL/LC_MESSAGES/LANG)
  --time-url URL        the time service's address
  --clock now|SECONDS   the local clock when the time service is silent (headless
                        runs default to a fixed 1767225600 so that they repeat)
  --log-level LEVEL     debug, info, warning, error or off (default info)
  --fullscreen          open fullscreen this time (F11 switches, and keeps it)
  --windowed            open in a window this time
  --renderer auto|gpu|software
                        the window's renderer (default auto: the GPU's, unless
                        its OpenGL is a software rasterizer)
  --version             print the version
  --help                show this text
)";
}

std::string VersionText() { return std::string("bowstand ") + BOWSTAND_VERSION + "\n"; }

}  // namespace app
