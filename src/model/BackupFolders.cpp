/*
 * Backups live on disk as one folder each under "backups", and this code names, writes, lists and
 * verifies them without keeping any state in memory. Write fills a hidden folder with the copies
 * and a manifest, then renames it. List recognises finished folders by the form of their name and
 * takes their order from the manifest. CheckedCopies reads a folder back and compares each listed
 * file with the manifest. MakePrivateRoot has to run before Write, which creates its own folder
 * but not the root above it.
 */
#include "BackupFolders.h"

#include "AtomicFile.h"
#include "Fingerprint.h"
#include "MacroRecord.h"
#include "SettingsBlock.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <sstream>
#include <system_error>
#include <tuple>

namespace mirab::backups {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kManifestName = "backup.info";
constexpr std::string_view kMadeKey = "made";
// The leading dot fails the digit test in ParseName, so List never reports a folder that is still
// being filled.
constexpr std::string_view kIncompletePrefix = ".incomplete-";
constexpr std::size_t kStampLength = 15; // YYYYMMDD-HHMMSS
// Far above any real library; a larger file is not ours to copy.
constexpr std::size_t kMaxCopyBytes = 16u << 20;
constexpr std::size_t kMaxManifestBytes = 4096;

// symlink_status does not follow links, so a link to a folder is refused, as is a path whose
// status cannot be read.
bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// "YYYYMMDD-HHMMSS-reason" or "...-reason-N": the parts, when the name has that form.
std::optional<Folder> ParseName(std::string_view name) {
    // The shortest name is a stamp, a dash and one letter, 17 characters. The length is tested
    // first because the two dash tests index into the name.
    if (name.size() < kStampLength + 2 || name[8] != '-' || name[kStampLength] != '-') {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kStampLength; ++i) {
        // Only digits are required here; whether they form a real date is not checked.
        if (i != 8 && (name[i] < '0' || name[i] > '9')) {
            return std::nullopt;
        }
    }
    Folder folder{std::string(name), std::string(name.substr(0, kStampLength)), {}, 1, 0};
    std::string_view rest = name.substr(kStampLength + 1);
    // A reason holds no dash, so a dash in the rest must lead to a sequence number: "daily-3"
    // gives reason "daily" and sequence 3.
    if (const auto dash = rest.rfind('-'); dash != std::string_view::npos) {
        const std::string_view number = rest.substr(dash + 1);
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), folder.sequence);
        // from_chars stops at the first character that is no digit, so the end is compared too,
        // which refuses "3x". The first folder of a name carries no number, hence nothing below 2.
        if (ec != std::errc() || end != number.data() + number.size() || folder.sequence < 2) {
            return std::nullopt;
        }
        rest = rest.substr(0, dash);
    }
    // Only one number was cut off, so "daily-2-3" arrives here as "daily-2" and is refused for its
    // dash and digit.
    if (rest.empty() ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return std::nullopt;
    }
    folder.reason = std::string(rest);
    return folder;
}

struct Manifest {
    struct Entry {
        std::string file;
        std::size_t size = 0;
        std::uint64_t fingerprint = 0;
    };
    std::vector<Entry> entries;
    std::uint64_t made = 0;
};

// Lines "FILE SIZE HASH", then "made N" (which earlier readers stop at).
Manifest ReadManifest(const fs::path& folder) {
    Manifest manifest;
    const auto bytes = ReadFileBytes(folder / kManifestName, kMaxManifestBytes);
    // Without a readable manifest, made stays 0 and there are no entries: List still shows the
    // folder, but CheckedCopies returns none.
    if (!bytes) {
        return manifest;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Manifest::Entry entry;
        if (!(fields >> entry.file)) {
            continue;
        }
        // This key is tested before the file form because its line has a single decimal number and
        // no hash.
        if (entry.file == kMadeKey) {
            fields >> manifest.made;
        } else if (fields >> entry.size >> std::hex >> entry.fingerprint) {
            manifest.entries.push_back(entry);
        }
    }
    return manifest;
}

std::string ManifestText(const Files& files, std::uint64_t made) {
    std::ostringstream manifest;
    for (const auto& [file, bytes] : files) {
        // The hash is in hexadecimal and the stream keeps that setting. Without the switch back to
        // decimal, the next size and the made number would be written in hexadecimal but read as
        // decimal.
        manifest << file << ' ' << bytes.size() << ' ' << std::hex << Fingerprint(bytes) << std::dec
                 << '\n';
    }
    manifest << kMadeKey << ' ' << made << '\n';
    return manifest.str();
}

// Folders with an equal made number, such as the uncounted ones at 0, fall back to the stamp,
// whose fixed width makes text order time order. The sequence is compared as a number, so "-10"
// follows "-9".
bool Older(const Folder& a, const Folder& b) {
    return std::tie(a.made, a.stamp, a.sequence) < std::tie(b.made, b.stamp, b.sequence);
}

// A kill in the middle of Write leaves its hidden folder behind; this clears such folders away.
void RemoveLeftovers(const fs::path& root) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.path().filename().string().starts_with(kIncompletePrefix)) {
            fs::remove_all(entry.path(), ec);
        }
    }
}

// The settings file must be exactly one block, while the macro file may hold any whole number of
// records, including none.
bool Plausible(std::string_view file, std::size_t size) {
    if (file == kSettingsName) {
        return size == sizeof(SettingsBlock);
    }
    return file == kMacrosName && size % sizeof(MacroRecord) == 0;
}

bool WriteCopy(const fs::path& file, std::span<const std::uint8_t> bytes, const fs::path& modeOf) {
    return platform::WriteNewFile(file, bytes, modeOf) == platform::NewFileResult::kWritten;
}

// The result of create_directory is not used, because a folder that already exists is fine; what
// stands at the path afterwards decides.
bool MakePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (!IsRealFolder(folder)) {
        return false;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

} // namespace

fs::path Root(const fs::path& settingsFolder) {
    return settingsFolder / "backups";
}

// A root that does not exist gives an empty list, the same as one without backups.
std::vector<Folder> List(const fs::path& root) {
    std::vector<Folder> found;
    if (!IsRealFolder(root)) {
        return found;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        auto folder = ParseName(entry.path().filename().string());
        if (folder && IsRealFolder(entry.path())) {
            folder->made = ReadManifest(entry.path()).made;
            found.push_back(std::move(*folder));
        }
    }
    std::sort(found.begin(), found.end(), Older);
    return found;
}

std::string Stamp(std::time_t now, const char* format) {
    std::array<char, 32> text{};
    const std::tm* local = std::localtime(&now);
    if (local == nullptr || std::strftime(text.data(), text.size(), format, local) == 0) {
        // The fallback has the 15 characters of a stamp, so a folder name built from it still
        // passes ParseName.
        return "19700101-000000";
    }
    return text.data();
}

std::optional<Bytes> ReadWhole(const fs::path& file) {
    // Asking for one byte more than is accepted lets the size test tell a file of exactly 16 MiB
    // from a longer one.
    auto bytes = ReadFileBytes(file, kMaxCopyBytes + 1);
    if (!bytes || bytes->size() > kMaxCopyBytes) {
        return std::nullopt;
    }
    return bytes;
}

bool MakePrivateRoot(const fs::path& root) {
    if (!MakePrivateFolder(root)) {
        return false;
    }
    // Leftovers are removed only once the root is known to be a real folder, so the deletion does
    // not reach through a link.
    RemoveLeftovers(root);
    return true;
}

bool Write(const fs::path& settingsFolder, const std::string& name, std::uint64_t made,
           const Files& files) {
    const fs::path root = Root(settingsFolder);
    const fs::path temp = root / (std::string(kIncompletePrefix) + name);
    bool written = MakePrivateFolder(temp);
    for (const auto& [file, bytes] : files) {
        // After the first failure the short circuit skips the remaining writes, the manifest
        // included.
        written = written && WriteCopy(temp / file, bytes, settingsFolder / file);
    }
    const std::string text = ManifestText(files, made);
    // The manifest copies no existing file, so it borrows the mode of the settings file.
    written =
        written && WriteCopy(temp / kManifestName,
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                             settingsFolder / kSettingsName);
    std::error_code ec;
    if (written) {
        // Both paths lie in the same root, so this is a plain rename, and the final name appears
        // only once all the contents are written.
        fs::rename(temp, root / name, ec);
    }
    if (!written || ec) {
        fs::remove_all(temp, ec);
        return false;
    }
    return true;
}

std::optional<Files> CheckedCopies(const fs::path& folder) {
    Files copies;
    const auto manifest = ReadManifest(folder);
    for (const std::string_view file : kCopied) {
        const auto entry = std::find_if(manifest.entries.begin(), manifest.entries.end(),
                                        [&](const Manifest::Entry& e) { return e.file == file; });
        // A file without an entry did not exist when the backup was made, so it is left out of the
        // result instead of failing the check.
        if (entry == manifest.entries.end()) {
            continue;
        }
        std::error_code ec;
        const bool regular = fs::symlink_status(folder / file, ec).type() == fs::file_type::regular;
        auto bytes = regular ? ReadWhole(folder / file) : std::nullopt;
        // The fingerprint shows only that the copy is what was written. Plausible also refuses a
        // file that already had the wrong size when it was backed up.
        if (!bytes || bytes->size() != entry->size || Fingerprint(*bytes) != entry->fingerprint ||
            !Plausible(file, bytes->size())) {
            return std::nullopt;
        }
        copies.emplace_back(file, std::move(*bytes));
    }
    // kCopied lists the settings first, so looking at the front is enough. A backup holding only
    // macros gives none.
    const bool hasSettings = !copies.empty() && copies.front().first == kSettingsName;
    return hasSettings ? std::optional(std::move(copies)) : std::nullopt;
}

} // namespace mirab::backups
