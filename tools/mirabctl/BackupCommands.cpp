/*
 * Lists the settings backups and puts one of them back. Both commands work on the settings folder
 * directly, without going through the running program. Listing takes no guard, while restoring
 * first claims the program's single-instance guard and changes nothing unless it gets it. Results
 * go to stdout, problems to stderr.
 */
#include "Commands.h"

#include "model/Backups.h"
#include "model/DataPaths.h"
#include "platform/SingleInstance.h"

#include <ctime>
#include <iomanip>
#include <iostream>
#include <string>

namespace mirab::cli {

namespace {

// The program's own guard: while we hold it, the program cannot start and save over us.
constexpr const char* kProgramGuard = "MIRABWireless mouse";
// Also returned when the guard cannot tell whether the program runs.
constexpr int kProgramRunning = 3;

} // namespace

int RunBackups(std::span<const std::string_view> args) {
    if (!args.empty()) {
        return Fail("usage: mirabctl backups");
    }
    // Comes before the listing, so that the list shows the folder as it is afterwards.
    FinishInterruptedRestore(SettingsFolder());
    const auto backups = ListBackups(SettingsFolder());
    if (backups.empty()) {
        std::cout << "no backups in " << (SettingsFolder() / "backups").string() << '\n';
        return 0;
    }
    for (const BackupInfo& backup : backups) {
        std::cout << std::left << std::setw(30) << backup.name << "  " << backup.time << "  "
                  << std::setw(8) << backup.reason << "  ";
        // Profiles are stored from 0 and shown from 1, so 0 prints as "profile 1"; a negative
        // value means it is not known.
        if (backup.currentProfile >= 0) {
            std::cout << "profile " << backup.currentProfile + 1 << '\n';
        } else {
            std::cout << "profile ?\n";
        }
    }
    return 0;
}

int RunRestore(std::span<const std::string_view> args) {
    if (args.size() != 1) {
        return Fail("usage: mirabctl restore NAME (see mirabctl backups)");
    }
    // Has to stay a local of the whole function: it is held until return, and so during the entire
    // restore.
    platform::SingleInstance guard(kProgramGuard, [](const std::string&) {});
    switch (guard.Acquire()) {
    case platform::SingleInstance::Result::kFirst:
        break;
    case platform::SingleInstance::Result::kAlreadyRunning:
        std::cerr << "mirabctl: the program is running; end it (tray menu, Exit) and try again\n";
        return kProgramRunning;
    case platform::SingleInstance::Result::kUnguarded:
        std::cerr << "mirabctl: cannot tell whether the program runs (" << guard.Problem()
                  << "); nothing was changed\n";
        return kProgramRunning;
    }
    // Receives the name under which the replaced settings are kept, for the success message.
    std::string keptAs;
    switch (RestoreBackup(SettingsFolder(), args[0], std::time(nullptr), &keptAs)) {
    case RestoreResult::Ok:
        std::cout << "restored " << args[0] << "; the settings it replaced are kept as " << keptAs
                  << '\n';
        return 0;
    case RestoreResult::NotABackup:
        return Fail("'" + std::string(args[0]) + "' is not a backup (see mirabctl backups)");
    case RestoreResult::Damaged:
        return Fail("backup '" + std::string(args[0]) +
                    "' is damaged or incomplete; nothing was changed");
    case RestoreResult::Failed:
        break;
    }
    std::cerr << "mirabctl: the settings could not be replaced in " << SettingsFolder().string()
              << '\n';
    return 1;
}

} // namespace mirab::cli
