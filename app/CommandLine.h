#pragma once
// The options of `halden` (see Usage()).

#include <optional>
#include <string>
#include <vector>

namespace halden {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool dev = false;             // development build features (the data-deletion button)
    std::string dataDir;          // empty: $XDG_DATA_HOME/halden
    std::string configFile;       // empty: $XDG_CONFIG_HOME/halden/halden.json
    std::string tourDir;          // non-empty: render every scene to PNG here and exit
    std::string scene;            // the tour: only this scene; the window: open this scene first
    bool drive = false;           // the automation driver: commands on stdin, JSON answers on stdout
    bool window = false;          // the driver shows the window
    bool fixedStep = false;       // the driver runs frames of 1/60 s, not of real length
    bool exitAfterFirstFrame = false;  // the window: quit once the first frame is presented (start-up benchmark)
    std::string frameLog;         // the window: append the time of every presented frame to this file (benchmarks)
    int width = 540;
    int height = 960;
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string Usage();
std::string VersionText();

} // namespace halden
