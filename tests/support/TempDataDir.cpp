/*
 * Gives a test its own data and config folders by redirecting environment variables of the whole
 * process. Two helpers read and write whole files as bytes.
 */
#include "TempDataDir.h"

#include "TestSystem.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mirab::test {

namespace {

// The variable that names the user's config folder (platform::UserConfigHome).
#ifdef _WIN32
constexpr const char* kConfigHomeVariable = "APPDATA";
#else
constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
#endif

} // namespace

TempDataDir::TempDataDir() {
    root_ = MakeTempFolder("mirab-test-");
    if (root_.empty()) {
        throw std::runtime_error("no temporary folder");
    }
    UseDataDir(Data());
    // Saved before it is overwritten; none records that the variable was unset, so the destructor
    // removes it again.
    configHomeBefore_ = Environment(kConfigHomeVariable);
    SetEnvironment(kConfigHomeVariable, ConfigHome().string());
}

TempDataDir::~TempDataDir() {
    // Simply removed, not put back to an earlier value as the config variable is.
    SetEnvironment("MIRAB_DATA_DIR", std::nullopt);
    SetEnvironment(kConfigHomeVariable, configHomeBefore_);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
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
