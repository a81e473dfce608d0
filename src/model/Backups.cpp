/*
 * Makes backups of the current settings files, limits how many are kept and lists them for
 * display. Every backup goes through MakeBackup, which reads the files into memory, prepares the
 * root, picks a number and a name, writes the folder and then prunes. KeepBackup and
 * KeepDailyBackup supply the folder in use and the present time, and turn a failure into a message
 * instead of a result.
 */
#include "Backups.h"

#include "AtomicFile.h"
#include "BackupFolders.h"
#include "DataPaths.h"
#include "SettingsBlock.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

using backups::Root;

// Numbering starts at 2, the lowest that the name parser accepts. A link counts as taken even when
// its target is gone.
std::string FreeName(const fs::path& root, const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::symlink_status(root / name, ec).type() != fs::file_type::not_found; ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// The oldest made go first; the one just made always stays, whatever its name says.
void Prune(const fs::path& root, const std::string& justMade) {
    const auto found = backups::List(root);
    std::error_code ec;
    // The list is oldest first, so with 23 backups indexes 0 to 2 go. Adding to i, rather than
    // subtracting from the size, avoids unsigned wraparound when there are fewer than 20.
    for (std::size_t i = 0; i + kKeptBackups < found.size(); ++i) {
        if (found[i].name != justMade) {
            fs::remove_all(root / found[i].name, ec);
        }
    }
}

// An empty result means that neither file exists, while none means that an existing file could not
// be read. One unreadable file gives up the whole backup, so a partial one is not made.
std::optional<backups::Files> CurrentFiles(const fs::path& settingsFolder) {
    backups::Files files;
    std::error_code ec;
    for (const std::string_view file : backups::kCopied) {
        if (!fs::exists(settingsFolder / file, ec)) {
            continue;
        }
        auto bytes = backups::ReadWhole(settingsFolder / file);
        if (!bytes) {
            return std::nullopt;
        }
        files.emplace_back(file, std::move(*bytes));
    }
    return files;
}

// Only the first four bytes of the copy are read, where the settings image holds the current
// profile. A short file or a number out of range gives -1.
int SavedProfile(const fs::path& folder) {
    const auto bytes = ReadFileBytes(folder / backups::kSettingsName, sizeof(std::int32_t));
    if (!bytes || bytes->size() != sizeof(std::int32_t)) {
        return -1;
    }
    std::int32_t profile = 0;
    std::memcpy(&profile, bytes->data(), sizeof profile);
    return profile >= 0 && profile < kProfileCount ? profile : -1;
}

void SayIfFailed(bool made, std::string_view reason) {
    if (!made) {
        std::cerr << "mirab: could not back up the settings (" << reason << ") in "
                  << Root(SettingsFolder()).string() << "; going on without\n";
    }
}

} // namespace

bool MakeBackup(const fs::path& settingsFolder, std::string_view reason, std::time_t now,
                std::string* madeAs) {
    // The files are read before any folder is touched, so an early return here leaves the disk as
    // it was.
    const auto files = CurrentFiles(settingsFolder);
    if (!files) {
        return false;
    }
    if (files->empty()) {
        // This counts as success, but no folder is made and madeAs stays as the caller set it.
        return true; // nothing saved yet, nothing to lose
    }
    const fs::path root = Root(settingsFolder);
    if (!backups::MakePrivateRoot(root)) {
        return false;
    }
    const auto existing = backups::List(root);
    // List sorts by made, so the last folder has the highest number: after 7 comes 8, even if the
    // clock was set back. If all folders are uncounted, this gives 1.
    const std::uint64_t made = existing.empty() ? 1 : existing.back().made + 1;
    const std::string name =
        FreeName(root, backups::Stamp(now, "%Y%m%d-%H%M%S") + "-" + std::string(reason));
    if (!backups::Write(settingsFolder, name, made, *files)) {
        return false;
    }
    if (madeAs != nullptr) {
        *madeAs = name;
    }
    // Pruning waits until the new backup is in place, so a failed write costs no older one.
    Prune(root, name);
    return true;
}

void KeepBackup(std::string_view reason) {
    SayIfFailed(MakeBackup(SettingsFolder(), reason, std::time(nullptr)), reason);
}

void KeepDailyBackup() {
    SayIfFailed(MakeDailyBackup(SettingsFolder(), std::time(nullptr)), "daily");
}

bool MakeDailyBackup(const fs::path& settingsFolder, std::time_t now) {
    // The date alone is the start of a stamp: "20240102" matches "20240102-030405". Backups made
    // for other reasons on that day do not count.
    const std::string today = backups::Stamp(now, "%Y%m%d");
    for (const auto& folder : backups::List(Root(settingsFolder))) {
        if (folder.reason == "daily" && folder.stamp.starts_with(today)) {
            return true;
        }
    }
    return MakeBackup(settingsFolder, "daily", now);
}

std::vector<BackupInfo> ListBackups(const fs::path& settingsFolder) {
    std::vector<BackupInfo> list;
    const fs::path root = Root(settingsFolder);
    for (const auto& folder : backups::List(root)) {
        // ParseName guarantees 15 characters, so these cuts stay in range: "20240102-030405"
        // becomes "2024-01-02 03:04:05", skipping the dash at 8.
        const std::string& s = folder.stamp;
        const std::string time = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) +
                                 " " + s.substr(9, 2) + ":" + s.substr(11, 2) + ":" +
                                 s.substr(13, 2);
        list.push_back({folder.name, time, folder.reason, SavedProfile(root / folder.name)});
    }
    return list;
}

} // namespace mirab
