#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mirab::test {

// A fresh folder that MIRAB_DATA_DIR points at for the life of the object, with a config
// folder of its own (XDG_CONFIG_HOME, on Windows APPDATA), so that no test writes into the
// user's.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Data() const { return root_ / "Data"; }
    std::filesystem::path SettingsFile() const { return Data() / "ms_1" / "Config_1.data"; }
    std::filesystem::path MacroFile() const { return Data() / "ms_1" / "macro.data"; }
    std::filesystem::path ConfigHome() const { return root_ / "config"; }

    // Points MIRAB_DATA_DIR somewhere else (a file, say) for this test.
    void UseDataDir(const std::filesystem::path& dir) const;

private:
    std::filesystem::path root_;
    std::optional<std::string> configHomeBefore_;
};

std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::string& bytes);

} // namespace mirab::test
