#include <unistd.h>

#include <iostream>

#include "app/render_mode.h"
#include "app/windows_library.h"

int main(int argc, char** argv) {
    using curvana::app::Mode;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const curvana::app::CommandLine command = curvana::app::parseCommandLine(arguments);
    if (command.mode == Mode::Windows) return curvana::app::runWindows(argc, argv, std::cerr);
    // A render builds no window, needs no display and loads no part of the windows' library.
    const curvana::app::RenderOutput output{std::cout, std::cerr, isatty(STDERR_FILENO) != 0,
                                            /*exitWhenWritten=*/true};
    return curvana::app::runHeadless(command, output);
}
