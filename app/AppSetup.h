#pragma once
// Start-up of the platform services for a run of the app: folders, configuration, the log file,
// the device locale and the settings store. The window app, the screen tour and the driver all
// go through it, so they see the same services.

#include "app/CommandLine.h"

#include <string>

namespace halden {

// 0 when the services are ready; otherwise the exit code, with the reason in `error`: 1 when the
// data folder cannot be created, 2 when a settings file named with --config is missing or
// cannot be read.
int SetUpPlatform(const AppOptions& options, std::string* error);

} // namespace halden
