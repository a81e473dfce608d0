#include "Backups.h"

#include "AtomicFile.h"
#include "DataPaths.h"
#include "MacroRecord.h"
#include "SettingsBlock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSettingsName = "Config_1.data";
constexpr std::string_view kMacrosName = "macro.data";
constexpr std::array<std::string_view, 2> kCopied{kSettingsName, kMacrosName};
constexpr std::string_view kManifestName = "backup.info";
constexpr std::string_view kIncompletePrefix = ".incomplete-";
constexpr std::size_t kStampLength = 15; // YYYYMMDD-HHMMSS
// Far above any real library; a larger file is not ours to copy.
constexpr std::size_t kMaxCopyBytes = 16u << 20;

using Bytes = std::vector<std::uint8_t>;

fs::path BackupRoot(const fs::path& settingsFolder) {
    return settingsFolder / "backups";
}

std::uint64_t Fingerprint(const Bytes& bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string Stamp(std::time_t now, const char* format) {
    std::array<char, 32> text{};
    const std::tm* local = std::localtime(&now);
    if (local == nullptr || std::strftime(text.data(), text.size(), format, local) == 0) {
        return "19700101-000000";
    }
    return text.data();
}

// "YYYYMMDD-HHMMSS-reason" or "...-reason-N": the parts, when the name has that form.
struct NameParts {
    std::string stamp;
    std::string reason;
    int sequence = 1;
};

std::optional<NameParts> ParseName(std::string_view name) {
    if (name.size() < kStampLength + 2 || name[8] != '-' || name[kStampLength] != '-') {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kStampLength; ++i) {
        if (i != 8 && (name[i] < '0' || name[i] > '9')) {
            return std::nullopt;
        }
    }
    NameParts parts{std::string(name.substr(0, kStampLength)), {}, 1};
    std::string_view rest = name.substr(kStampLength + 1);
    if (const auto dash = rest.rfind('-'); dash != std::string_view::npos) {
        const std::string_view number = rest.substr(dash + 1);
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), parts.sequence);
        if (ec != std::errc() || end != number.data() + number.size() || parts.sequence < 2) {
            return std::nullopt;
        }
        rest = rest.substr(0, dash);
    }
    if (rest.empty() ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return std::nullopt;
    }
    parts.reason = std::string(rest);
    return parts;
}

bool Older(const std::pair<NameParts, std::string>& a, const std::pair<NameParts, std::string>& b) {
    return std::tie(a.first.stamp, a.first.sequence) < std::tie(b.first.stamp, b.first.sequence);
}

// Every complete backup's parsed name and name, oldest first.
std::vector<std::pair<NameParts, std::string>> Backups(const fs::path& root) {
    std::vector<std::pair<NameParts, std::string>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (auto parts = ParseName(name); parts && entry.is_directory(ec)) {
            found.emplace_back(std::move(*parts), name);
        }
    }
    std::sort(found.begin(), found.end(), Older);
    return found;
}

std::string FreeName(const fs::path& root, const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(root / name, ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

std::optional<Bytes> ReadWhole(const fs::path& file) {
    auto bytes = ReadFileBytes(file, kMaxCopyBytes + 1);
    if (!bytes || bytes->size() > kMaxCopyBytes) {
        return std::nullopt;
    }
    return bytes;
}

void RemoveLeftovers(const fs::path& root) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.path().filename().string().starts_with(kIncompletePrefix)) {
            fs::remove_all(entry.path(), ec);
        }
    }
}

void Prune(const fs::path& root) {
    auto backups = Backups(root);
    std::error_code ec;
    for (std::size_t i = 0; i + kKeptBackups < backups.size(); ++i) {
        fs::remove_all(root / backups[i].second, ec);
    }
}

// Writes the copies and their manifest into a hidden folder, then gives it its name.
bool WriteBackup(const fs::path& root, const std::string& name,
                 const std::vector<std::pair<std::string_view, Bytes>>& files) {
    const fs::path temp = root / (std::string(kIncompletePrefix) + name);
    std::error_code ec;
    fs::create_directories(temp, ec);
    std::ostringstream manifest;
    bool written = !ec;
    for (const auto& [file, bytes] : files) {
        written = written && WriteFileAtomically(temp / file, bytes);
        manifest << file << ' ' << bytes.size() << ' ' << std::hex << Fingerprint(bytes) << std::dec
                 << '\n';
    }
    const std::string text = manifest.str();
    written = written && WriteFileAtomically(
                             temp / kManifestName,
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (written) {
        fs::rename(temp, root / name, ec);
    }
    if (!written || ec) {
        fs::remove_all(temp, ec);
        return false;
    }
    return true;
}

bool Backup(const fs::path& settingsFolder, std::string_view reason, std::time_t now,
            std::string* madeAs) {
    std::vector<std::pair<std::string_view, Bytes>> files;
    std::error_code ec;
    for (const std::string_view file : kCopied) {
        if (!fs::exists(settingsFolder / file, ec)) {
            continue;
        }
        auto bytes = ReadWhole(settingsFolder / file);
        if (!bytes) {
            return false;
        }
        files.emplace_back(file, std::move(*bytes));
    }
    if (files.empty()) {
        return true; // nothing saved yet, nothing to lose
    }
    const fs::path root = BackupRoot(settingsFolder);
    fs::create_directories(root, ec);
    RemoveLeftovers(root);
    const std::string name =
        FreeName(root, Stamp(now, "%Y%m%d-%H%M%S") + "-" + std::string(reason));
    if (!WriteBackup(root, name, files)) {
        return false;
    }
    if (madeAs != nullptr) {
        *madeAs = name;
    }
    Prune(root);
    return true;
}

struct ManifestEntry {
    std::string file;
    std::size_t size = 0;
    std::uint64_t fingerprint = 0;
};

std::vector<ManifestEntry> ReadManifest(const fs::path& folder) {
    std::vector<ManifestEntry> entries;
    const auto bytes = ReadFileBytes(folder / kManifestName, 4096);
    if (!bytes) {
        return entries;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    ManifestEntry entry;
    while (in >> entry.file >> entry.size >> std::hex >> entry.fingerprint >> std::dec) {
        entries.push_back(entry);
    }
    return entries;
}

bool Plausible(std::string_view file, std::size_t size) {
    if (file == kSettingsName) {
        return size == sizeof(SettingsBlock);
    }
    return file == kMacrosName && size % sizeof(MacroRecord) == 0;
}

// The backup's files, checked against what was written; none when anything is off.
std::optional<std::vector<std::pair<std::string_view, Bytes>>>
CheckedCopies(const fs::path& folder) {
    std::vector<std::pair<std::string_view, Bytes>> copies;
    const auto manifest = ReadManifest(folder);
    for (const std::string_view file : kCopied) {
        const auto entry = std::find_if(manifest.begin(), manifest.end(),
                                        [&](const ManifestEntry& e) { return e.file == file; });
        if (entry == manifest.end()) {
            continue;
        }
        auto bytes = ReadWhole(folder / file);
        if (!bytes || bytes->size() != entry->size || Fingerprint(*bytes) != entry->fingerprint ||
            !Plausible(file, bytes->size())) {
            return std::nullopt;
        }
        copies.emplace_back(file, std::move(*bytes));
    }
    const bool hasSettings = !copies.empty() && copies.front().first == kSettingsName;
    return hasSettings ? std::optional(std::move(copies)) : std::nullopt;
}

int SavedProfile(const fs::path& folder) {
    const auto bytes = ReadFileBytes(folder / kSettingsName, sizeof(std::int32_t));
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
                  << BackupRoot(SettingsFolder()).string() << "; going on without\n";
    }
}

} // namespace

void KeepBackup(std::string_view reason) {
    SayIfFailed(MakeBackup(SettingsFolder(), reason, std::time(nullptr)), reason);
}

void KeepDailyBackup() {
    SayIfFailed(MakeDailyBackup(SettingsFolder(), std::time(nullptr)), "daily");
}

bool MakeBackup(const fs::path& settingsFolder, std::string_view reason, std::time_t now) {
    return Backup(settingsFolder, reason, now, nullptr);
}

bool MakeDailyBackup(const fs::path& settingsFolder, std::time_t now) {
    const std::string today = Stamp(now, "%Y%m%d");
    for (const auto& [parts, name] : Backups(BackupRoot(settingsFolder))) {
        if (parts.reason == "daily" && parts.stamp.starts_with(today)) {
            return true;
        }
    }
    return MakeBackup(settingsFolder, "daily", now);
}

std::vector<BackupInfo> ListBackups(const fs::path& settingsFolder) {
    std::vector<BackupInfo> list;
    const fs::path root = BackupRoot(settingsFolder);
    for (const auto& [parts, name] : Backups(root)) {
        const std::string& s = parts.stamp;
        const std::string time = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) +
                                 " " + s.substr(9, 2) + ":" + s.substr(11, 2) + ":" +
                                 s.substr(13, 2);
        list.push_back({name, time, parts.reason, SavedProfile(root / name)});
    }
    return list;
}

RestoreResult RestoreBackup(const fs::path& settingsFolder, std::string_view name, std::time_t now,
                            std::string* keptAs) {
    const fs::path root = BackupRoot(settingsFolder);
    const auto backups = Backups(root);
    const bool known = std::any_of(backups.begin(), backups.end(),
                                   [&](const auto& backup) { return backup.second == name; });
    if (!known) {
        return RestoreResult::NotABackup;
    }
    const auto copies = CheckedCopies(root / std::string(name));
    if (!copies) {
        return RestoreResult::Damaged;
    }
    if (!Backup(settingsFolder, "restore", now, keptAs)) {
        return RestoreResult::Failed;
    }
    std::error_code ec;
    for (const std::string_view file : kCopied) {
        const auto copy = std::find_if(copies->begin(), copies->end(),
                                       [&](const auto& c) { return c.first == file; });
        const bool done = copy != copies->end()
                              ? WriteFileAtomically(settingsFolder / file, copy->second)
                              : (fs::remove(settingsFolder / file, ec), !ec);
        if (!done) {
            return RestoreResult::Failed;
        }
    }
    return RestoreResult::Ok;
}

} // namespace mirab
