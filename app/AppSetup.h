#pragma once
// Start-up of the platform services for a run of the app: folders, configuration, the log file,
// the device locale and the settings store. The window app, the screen tour and the driver all
// go through it, so they see the same services.

#include "app/CommandLine.h"

#include <string>

namespace halden {

// False (with the reason in `error`) when the data folder cannot be created.
bool SetUpPlatform(const AppOptions& options, std::string* error);

} // namespace halden
