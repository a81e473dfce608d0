#include "TempDataDir.h"

#include "TestSystem.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mirab::test {

TempDataDir::TempDataDir() : previousConfigHome_(Environment("XDG_CONFIG_HOME")) {
    root_ = MakeTempFolder("mirab-test-");
    if (root_.empty()) {
        throw std::runtime_error("no temporary folder");
    }
    UseDataDir(Data());
    // Preferences of the program under test never meet the developer's own.
    SetEnvironment("XDG_CONFIG_HOME", (root_ / "config").string());
}

TempDataDir::~TempDataDir() {
    SetEnvironment("MIRAB_DATA_DIR", std::nullopt);
    SetEnvironment("XDG_CONFIG_HOME", previousConfigHome_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempDataDir::UseDataDir(const std::filesystem::path& dir) const {
    SetEnvironment("MIRAB_DATA_DIR", dir.string());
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
