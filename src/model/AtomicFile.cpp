#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a fresh temporary file beside the target; the umask applies to its mode.
int CreateTempFile(const fs::path& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A file that is replaced keeps its mode.
void KeepModeOf(const fs::path& target, int fd) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(fd, info.st_mode & 07777);
    }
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
        struct stat info {};
        if (::lstat(bad.c_str(), &info) == 0 || errno != ENOENT) {
            continue;
        }
        return keep(file, bad);
    }
    return false;
}

} // namespace

bool WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                         const std::function<bool()>& beforeReplace) {
    std::lock_guard guard(WriterLock());
    std::string temp;
    const int fd = CreateTempFile(target, temp);
    if (fd < 0) {
        return false;
    }
    KeepModeOf(target, fd);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || (beforeReplace && !beforeReplace()) ||
        std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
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
        return ::link(from.c_str(), to.c_str()) == 0 || CopyFile(from, to);
    });
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& file, std::size_t maxBytes) {
    // Opening without blocking: a FIFO without a writer would otherwise wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::FILE* stream = nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (stream = ::fdopen(fd, "rb")) == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    // Room for what the file holds and one byte more, so a file that grew still shows as
    // larger; callers pass their cap + 1, which need not be filled on every read.
    const auto held = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes(held < maxBytes ? held + 1 : maxBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

} // namespace mirab
