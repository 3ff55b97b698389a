#pragma once
// The app: opens the window, runs the frame loop and loads scene 0 of the scene list.

#include "app/CommandLine.h"
#include "engine/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace halden {

int RunApp(const AppOptions& options);

// The app's window, titled as the first frame must show it: a clock's title while the app opens
// disguised. The platform must be set up.
std::unique_ptr<engine::SdlWindow> OpenAppWindow(const AppOptions& options, std::string* error);

} // namespace halden
