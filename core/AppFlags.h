#pragma once
// Flags of this run of the app, set at start-up from the command line.

namespace halden {

class AppFlags {
public:
    // Development build (`halden --dev`): shows the development-only controls.
    static bool& DevelopmentBuild() {
        static bool dev = false;
        return dev;
    }
};

} // namespace halden
