/*
 * Runs one action per start: help comes before version, version before drive mode, and with none
 * of them the app runs. A command line that does not parse ends with code 2.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Driver.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = halden::ParseCommandLine(args, &error);
    if (!options) {
        std::cerr << "halden: " << error << "\n\n" << halden::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << halden::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << halden::VersionText() << "\n";
        return 0;
    }
    if (options->drive) return halden::Driver::RunDriveMode(*options);
    return halden::RunApp(*options);
}
