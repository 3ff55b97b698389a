/*
 * Turns the program's arguments into AppOptions, or into an error text for the first one that does
 * not fit. Flags are set as they are met, options with a value also consume the argument after
 * them, and rules between options are checked once the whole list has been read. The usage text is
 * kept here too and has to be changed along with the options.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace halden {

namespace {
// Accepts two whole numbers from 1 to 8192 joined by a small "x". "540x960" gives 540 and 960;
// "540x" fails for want of a height.
bool ParseSize(const std::string& s, int* w, int* h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, *w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), *h);
    // Both numbers must end exactly where their part ends, so "540x960px" is refused. The outputs
    // may already have been written when this fails; the caller then drops the options altogether.
    return a.ec == std::errc{} && b.ec == std::errc{} && a.ptr == s.data() + x && b.ptr == s.data() + s.size() && *w > 0 &&
           *h > 0 && *w <= 8192 && *h <= 8192;
}
} // namespace

// Expects the arguments without the program name, since the first one is already read as an
// option. A repeated option takes its last value, and `error` is written just on failure.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index forward, so the value is not read again as an option. An
        // empty value is refused because an empty string in AppOptions stands for "not given".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                *error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        // Help and version merely set a flag, so a bad argument after them is still an error.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--drive") o.drive = true;
        else if (a == "--window") o.window = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--exit-after-first-frame") o.exitAfterFirstFrame = true;
        else if (a == "--frame-log") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            o.frameLog = *v;
        }
        else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--config") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            o.configFile = *v;
        } else if (a == "--tour") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.tourDir = *v;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--size") {
            auto v = value("WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, &o.width, &o.height)) {
                *error = "--size needs WIDTHxHEIGHT, for example 540x960";
                return std::nullopt;
            }
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that "--window --drive" works as well as "--drive --window". When
    // both dependent options lack --drive, the message names --window.
    if ((o.window || o.fixedStep) && !o.drive) {
        *error = std::string(o.window ? "--window" : "--fixed-step") + " goes with --drive";
        return std::nullopt;
    }
    return o;
}

std::string VersionText() { return "halden 0.1.0"; }

// The defaults quoted here repeat those of AppOptions, and the command list repeats the one in
// Driver::Execute; neither is derived, so they have to be kept in step by hand.
std::string Usage() {
    return "Usage: halden [options]\n"
           "Halden: a wellbeing companion for the students of Halden university.\n"
           "\n"
           "Options:\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --data-dir DIR      keep the app's data in DIR (default $XDG_DATA_HOME/halden,\n"
           "                      that is ~/.local/share/halden)\n"
           "  --config FILE       read the settings from FILE (default $XDG_CONFIG_HOME/halden/halden.json)\n"
           "  --size WxH          window size in pixels (default 540x960); with --tour, the\n"
           "                      size of the pictures\n"
           "  --tour DIR          render every scene offscreen, after one second of frames, to\n"
           "                      DIR/\"<index> <scene name>.png\" (on a fresh temporary data\n"
           "                      folder) and exit\n"
           "  --scene NAME        with --tour: only that scene; otherwise open it first\n"
           "  --dev               development features (the data-deletion button, the engine demos)\n"
           "  --drive             read commands on standard input and answer each with a line of\n"
           "                      JSON (tree, tap, tap-at, drag, type, key, wait, frames,\n"
           "                      screenshot, log, scene, quit); offscreen unless --window\n"
           "  --window            with --drive: show the window too\n"
           "  --fixed-step        with --drive: frames of exactly 1/60 s instead of real time\n"
           "  --exit-after-first-frame  quit as soon as the window shows its first frame (benchmarks)\n"
           "  --frame-log FILE    append the time of every frame the window presents to FILE (benchmarks)\n";
}

} // namespace halden
