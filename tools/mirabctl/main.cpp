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
    "  --help          show this text\n"
    "  --version       show the version\n";

struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view>);
};

constexpr Command kCommands[] = {
    {"defaults", mirab::cli::RunDefaults}, {"show", mirab::cli::RunShow},
    {"reports", mirab::cli::RunReports},   {"backups", mirab::cli::RunBackups},
    {"restore", mirab::cli::RunRestore},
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
