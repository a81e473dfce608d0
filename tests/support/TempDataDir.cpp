#include "TempDataDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

} // namespace mirab::test
