#include "app/App.h"
#include "app/CommandLine.h"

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
    return halden::RunApp(*options);
}
