#pragma once
// The app: opens the window, runs the frame loop and loads scene 0 of the scene list.

#include "app/CommandLine.h"

namespace halden {

int RunApp(const AppOptions& options);

} // namespace halden
