#include "TempDataDir.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace mirab::test {

TempDataDir::TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirab-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    UseDataDir(Data());
}

TempDataDir::~TempDataDir() {
    ::unsetenv("MIRAB_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempDataDir::UseDataDir(const std::filesystem::path& dir) const {
    ::setenv("MIRAB_DATA_DIR", dir.c_str(), 1);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void MakeFifo(const std::filesystem::path& fifo) {
    std::filesystem::create_directories(fifo.parent_path());
    if (::mkfifo(fifo.c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed");
    }
}

bool FinishesWithoutWaitingOn(const std::filesystem::path& fifo,
                              const std::function<void()>& work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return true;
    }
    // A reader blocked in open is let go by a writer; one blocked in read by its close.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
        ::close(writer);
    }
    done.wait();
    return false;
}

} // namespace mirab::test
