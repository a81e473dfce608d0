#include "Commands.h"

#include "platform/FileSystem.h"
#include "platform/ProgramInfo.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: mirabctl COMMAND ...\n"
    "\n"
    "commands:\n"
    "  defaults FILE   write a factory-default settings image (Config_1.data) to FILE\n"
    "  show FILE       print a settings image, profile file, macro file or macro library\n"
    "                  (macro.data) as JSON\n"
    "  reports FILE --code C --arg A\n"
    "                  print, one hex line per report in sending order, what the apply\n"
    "                  request (C, A) sends for the settings image FILE\n"
    "  backups         list the backups of the settings (time, reason, current profile)\n"
    "  restore NAME    put a backup back (the program must not be running); what it\n"
    "                  replaces is kept as a backup of its own\n"
    "\n"
    "device commands, through the running program on the session bus (which starts it\n"
    "when it is installed and not running):\n"
    "  status [--json] link, battery, profile, DPI level, polling rate, lighting\n"
    "  profile N       make profile N (1..5) current\n"
    "  dpi-level N     make DPI level N (1..8) of the current profile active\n"
    "  dpi [-p P] LEVEL VALUE\n"
    "                  set a DPI level (100..9900 in steps of 100, or 12000) of profile P\n"
    "                  (default: the current one)\n"
    "  polling HZ      set the polling rate: 125, 250, 500 or 1000\n"
    "  light MODE [--brightness B] [--speed S] [--colour RRGGBB] [--reverse]\n"
    "                  set the lighting: off, steady, breathing, colour-cycle, wave, neon,\n"
    "                  reactive, rain, flicker; brightness 1..8, speed 0..9\n"
    "  button [-p P] N FUNCTION\n"
    "                  give button N (1..24) a function as `show` names it\n"
    "                  (left_click_text), default, key:A or macro:NAME\n"
    "\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "exit status: 0 done, 1 failed, 2 bad arguments (nothing changed), 3 the program\n"
    "runs (restore), 4 no program to talk to (no session bus, or it cannot start)\n";

struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view>);
};

constexpr Command kCommands[] = {
    {"defaults", mirab::cli::RunDefaults}, {"show", mirab::cli::RunShow},
    {"reports", mirab::cli::RunReports},   {"backups", mirab::cli::RunBackups},
    {"restore", mirab::cli::RunRestore},   {"status", mirab::cli::RunStatus},
    {"profile", mirab::cli::RunProfile},   {"dpi-level", mirab::cli::RunDpiLevel},
    {"dpi", mirab::cli::RunDpi},           {"polling", mirab::cli::RunPolling},
    {"light", mirab::cli::RunLight},       {"button", mirab::cli::RunButton},
};

} // namespace

int main(int argc, char** argv) {
    // Reports, JSON and settings images come out byte for byte alike on every system.
    mirab::platform::UseBinaryStandardOutput();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (auto code = mirab::platform::AnswerInfoOptions(args, "mirabctl", kUsage)) {
        return *code;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name) {
            return command.run(std::span(args).subspan(1));
        }
    }
    return mirab::cli::Fail("unknown command '" + std::string(args[0]) + "' (see mirabctl --help)");
}
