#include "FuzzSupport.h"

#include "model/FactoryDefaults.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace mirab::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeScratch() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "mirab-fuzz.XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    const fs::path folder(pattern);
    ::setenv("MIRAB_DATA_DIR", (folder / "Data").c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Scratch(), ignored);
    });
    return folder;
}

} // namespace

void Require(bool holds, const char* expectation) {
    if (holds) {
        return;
    }
    const std::string summary = std::string("fuzz expectation broken: ") + expectation;
    __sanitizer_report_error_summary(summary.c_str());
    __sanitizer_print_stack_trace();
    std::abort();
}

const fs::path& Scratch() {
    static const fs::path folder = MakeScratch();
    return folder;
}

fs::path SettingsFolder() {
    return Scratch() / "Data" / "ms_1";
}

void ResetSettingsFolder() {
    std::error_code ec;
    fs::remove_all(SettingsFolder(), ec);
    fs::create_directories(SettingsFolder(), ec);
    Require(!ec, "the settings folder can be made");
}

void WriteFile(const fs::path& file, Bytes bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "a scratch file can be written");
}

std::vector<std::uint8_t> ReadFile(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::vector<std::uint8_t> bytes(ec ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::unique_ptr<SettingsBlock> BlockOver(Bytes input) {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    CopyOver(*block, input);
    return block;
}

bool SameBytes(Bytes a, Bytes b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

CommandRun RunCaptured(Subcommand command, std::span<const std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = command(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

} // namespace mirab::fuzz
