/*
 * Turns the arguments into two flags in one pass, so their order and repeats make no difference.
 */
#include "StartOptions.h"

namespace mirab::app {

const std::string_view kUsage =
    "usage: mirab-mouse [--tray] [--verbose]\n"
    "\n"
    "The configuration tool for the MIRAB wireless mouse. It lives in the tray; started\n"
    "again, it shows the window of the instance that runs.\n"
    "\n"
    "  --tray      start hidden in the tray (any other argument does too)\n"
    "  --verbose   trace the links, the requests and reports sent and the saves on\n"
    "              stderr (as MIRAB_DEBUG=1 does)\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

// The caller leaves out the program's own name, which would count as an argument and hide the
// window. No arguments leave both flags false; "--verbose --tray" sets both.
StartOptions ReadStartOptions(std::span<const std::string_view> args) {
    StartOptions options;
    for (const std::string_view arg : args) {
        if (arg == "--verbose") {
            options.verbose = true;
        } else {
            options.hidden = true; // --tray, and whatever an autostart entry may pass
        }
    }
    return options;
}

} // namespace mirab::app
