#pragma once

#include "model/SettingsBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target shares: a private scratch folder, whole-file helpers and a
// check that stops the run with a message the fuzzer keeps.
namespace mirab::fuzz {

using Bytes = std::span<const std::uint8_t>;

// Reports the broken expectation through the sanitizer's report channel (which the
// fuzzer keeps open even with -close_fd_mask) and aborts, so the input is saved.
void Require(bool holds, const char* expectation);

// A fresh folder of this process, removed at exit; MIRAB_DATA_DIR points at Data in it,
// so the loaders find their files under DataFolder()/ms_1.
const std::filesystem::path& Scratch();
std::filesystem::path SettingsFolder();

// Empties the settings folder, making it when it is missing.
void ResetSettingsFolder();
void WriteFile(const std::filesystem::path& file, Bytes bytes);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);

// Copies the start of the input over the start of the record, as far as both go.
template <typename Record> void CopyOver(Record& record, Bytes input) {
    std::copy_n(input.begin(), std::min(input.size(), sizeof record),
                reinterpret_cast<std::uint8_t*>(&record));
}

// Leaves the file a whole record: as it is when the input is one, else the base record
// with the input over its start, so that every input reaches an import.
template <typename Record>
void WriteWholeRecord(const std::filesystem::path& file, Bytes input, Record& base) {
    if (input.size() != sizeof(Record)) {
        CopyOver(base, input);
        WriteFile(file, {reinterpret_cast<const std::uint8_t*>(&base), sizeof base});
    }
}

// A factory-default block, on the heap (it is 160 KiB), with the input copied over its
// first bytes: small inputs reach the header, large ones every field.
std::unique_ptr<SettingsBlock> BlockOver(Bytes input);

bool SameBytes(Bytes a, Bytes b);

// A command-line subcommand run in-process, with what it wrote to std::cout and std::cerr.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};
using Subcommand = int (*)(std::span<const std::string_view>);
CommandRun RunCaptured(Subcommand command, std::span<const std::string_view> args);

} // namespace mirab::fuzz
