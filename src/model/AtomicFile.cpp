#include "AtomicFile.h"

#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

// Temporary files are named TARGET + kTempMarker + a unique part.
constexpr std::string_view kTempMarker = ".tmp-";
// Earlier versions named them TARGET + "." + six letters or digits.
constexpr std::size_t kOldTempSuffixLength = 7;
constexpr int kMaxBadCopies = 100;

std::mutex& WriterLock() {
    static std::mutex lock;
    return lock;
}

// Writes the bytes to a fresh temporary file beside the target, which takes the
// target's mode; its name in `name`. False when none could be written.
bool WriteTempFile(const fs::path& target, std::span<const std::uint8_t> bytes, fs::path& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target;
        name += std::string(kTempMarker) + std::to_string(platform::ProcessId()) + "-" +
                std::to_string(counter++);
        const platform::NewFileResult result = platform::WriteNewFile(name, bytes, target);
        if (result != platform::NewFileResult::kExists) {
            return result == platform::NewFileResult::kWritten;
        }
    }
    return false;
}

// mkstemp's six letters and digits; a word of small letters ("backup") is not one.
bool IsOldTempSuffix(std::string_view text) {
    bool mixed = false;
    for (const char c : text) {
        const bool small = c >= 'a' && c <= 'z';
        const bool other = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!small && !other) {
            return false;
        }
        mixed = mixed || other;
    }
    return mixed;
}

bool IsTempNameOf(std::string_view entry, std::string_view fileName) {
    if (!entry.starts_with(fileName)) {
        return false;
    }
    const std::string_view rest = entry.substr(fileName.size());
    if (rest.starts_with(kTempMarker)) {
        return true;
    }
    return rest.size() == kOldTempSuffixLength && rest[0] == '.' && !rest.starts_with(".bad") &&
           IsOldTempSuffix(rest.substr(1));
}

bool CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
}

// Keeps the file under the first free FILE.bad name with the given step.
bool KeepUnderBadName(const fs::path& file, bool (*keep)(const fs::path&, const fs::path&)) {
    for (int n = 1; n <= kMaxBadCopies; ++n) {
        fs::path bad = file;
        bad += n == 1 ? std::string(".bad") : ".bad" + std::to_string(n);
        std::error_code ec;
        if (fs::symlink_status(bad, ec).type() == fs::file_type::not_found) {
            return keep(file, bad);
        }
    }
    return false;
}

bool WriteAndReplace(const fs::path& target, std::span<const std::uint8_t> bytes,
                     const std::function<bool()>& beforeReplace) {
    std::lock_guard guard(WriterLock());
    fs::path temp;
    if (!WriteTempFile(target, bytes, temp)) {
        return false;
    }
    if ((beforeReplace && !beforeReplace()) || !platform::RenameOver(temp, target)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                         const std::function<bool()>& beforeReplace) {
    const bool saved = WriteAndReplace(target, bytes, beforeReplace);
    // %llu rather than %zu: Windows' printf knows only the former.
    platform::DebugOutput("save: %s, %llu bytes: %s\n", target.string().c_str(),
                          static_cast<unsigned long long>(bytes.size()),
                          saved ? "saved" : "failed");
    return saved;
}

void RemoveStaleTempFiles(const fs::path& folder, std::span<const fs::path> fileNames) {
    std::lock_guard guard(WriterLock());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        for (const fs::path& fileName : fileNames) {
            if (IsTempNameOf(name, fileName.string()) && entry.is_regular_file(ec)) {
                fs::remove(entry.path(), ec);
            }
        }
    }
}

bool KeepAsBad(const fs::path& file) {
    return KeepUnderBadName(file, [](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        return !ec;
    });
}

bool KeepCopyAsBad(const fs::path& file) {
    return KeepUnderBadName(file, [](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::create_hard_link(from, to, ec);
        return !ec || CopyFile(from, to);
    });
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& file, std::size_t maxBytes) {
    return platform::ReadRegularFile(file, maxBytes);
}

} // namespace mirab
