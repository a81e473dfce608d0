#include "Backups.h"

#include "AtomicFile.h"
#include "BackupFolders.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

// A restore stages both new files beside the backups, then writes its plan, then puts
// them in place one by one. Killed before the plan is on disk it has replaced nothing
// and is dropped; killed after, the next start carries the plan out. Either way the
// two files come from one image.

namespace {

constexpr std::string_view kStageName = ".restoring";
constexpr std::string_view kPlanName = "plan";
constexpr std::string_view kPut = "put";
constexpr std::string_view kRemove = "remove";

fs::path Stage(const fs::path& settingsFolder) {
    return backups::Root(settingsFolder) / kStageName;
}

bool IsCopiedName(std::string_view file) {
    return std::find(std::begin(backups::kCopied), std::end(backups::kCopied), file) !=
           std::end(backups::kCopied);
}

// Each line "put FILE" (staged, to be moved in) or "remove FILE"; only the copied names.
bool CarryOut(const fs::path& settingsFolder, const std::string& plan) {
    const fs::path stage = Stage(settingsFolder);
    std::istringstream lines(plan);
    std::string step;
    std::string file;
    while (lines >> step >> file) {
        if (!IsCopiedName(file)) {
            continue;
        }
        std::error_code ec;
        const bool staged = fs::symlink_status(stage / file, ec).type() == fs::file_type::regular;
        if (step == kPut && staged && !platform::RenameOver(stage / file, settingsFolder / file)) {
            return false;
        }
        if (step == kRemove && (fs::remove(settingsFolder / file, ec), ec)) {
            return false;
        }
    }
    return true;
}

// Writes the new files and the plan into a fresh stage; false (nothing staged) on failure.
bool StageRestore(const fs::path& settingsFolder, const fs::path& backup,
                  const backups::Files& copies) {
    const fs::path stage = Stage(settingsFolder);
    std::error_code ec;
    fs::remove_all(stage, ec);
    if (!fs::create_directory(stage, ec)) {
        return false;
    }
    std::ostringstream text;
    for (const std::string_view file : backups::kCopied) {
        const auto copy = std::find_if(copies.begin(), copies.end(),
                                       [&](const auto& c) { return c.first == file; });
        if (copy == copies.end()) {
            text << kRemove << ' ' << file << '\n';
            continue;
        }
        // The restored file keeps the mode of the one it replaces, as a save would.
        const fs::path target = settingsFolder / file;
        const fs::path modeOf = fs::exists(target, ec) ? target : backup / file;
        if (platform::WriteNewFile(stage / file, copy->second, modeOf) !=
            platform::NewFileResult::kWritten) {
            fs::remove_all(stage, ec);
            return false;
        }
        text << kPut << ' ' << file << '\n';
    }
    const std::string plan = text.str();
    if (!WriteFileAtomically(stage / kPlanName,
                             {reinterpret_cast<const std::uint8_t*>(plan.data()), plan.size()})) {
        fs::remove_all(stage, ec);
        return false;
    }
    return true;
}

} // namespace

bool FinishInterruptedRestore(const fs::path& settingsFolder) {
    const fs::path stage = Stage(settingsFolder);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(stage, ec).type();
    if (type == fs::file_type::not_found) {
        return true;
    }
    const auto plan =
        type == fs::file_type::directory ? ReadFileBytes(stage / kPlanName, 4096) : std::nullopt;
    if (plan && !CarryOut(settingsFolder, std::string(plan->begin(), plan->end()))) {
        return false; // tried again at the next start
    }
    fs::remove_all(stage, ec);
    return true;
}

RestoreResult RestoreBackup(const fs::path& settingsFolder, std::string_view name, std::time_t now,
                            std::string* keptAs) {
    if (!FinishInterruptedRestore(settingsFolder)) {
        return RestoreResult::Failed;
    }
    const fs::path root = backups::Root(settingsFolder);
    const auto found = backups::List(root);
    const bool known = std::any_of(found.begin(), found.end(),
                                   [&](const backups::Folder& f) { return f.name == name; });
    if (!known) {
        return RestoreResult::NotABackup;
    }
    const auto copies = backups::CheckedCopies(root / std::string(name));
    if (!copies) {
        return RestoreResult::Damaged;
    }
    if (!MakeBackup(settingsFolder, "restore", now, keptAs) ||
        !StageRestore(settingsFolder, root / std::string(name), *copies)) {
        return RestoreResult::Failed;
    }
    return FinishInterruptedRestore(settingsFolder) ? RestoreResult::Ok : RestoreResult::Failed;
}

} // namespace mirab
