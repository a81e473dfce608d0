#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The few system calls the tests make, the same on every system.
namespace mirab::test {

// Sets the environment variable of this process, or removes it when value is none.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
std::optional<std::string> Environment(const std::string& name);

// A new empty folder under the temporary folder whose name starts with prefix.
std::filesystem::path MakeTempFolder(const std::string& prefix);

struct CommandRun {
    int status; // the exit code; -1 when the program could not be run
    std::string out;
};

// Runs the program without a shell and collects its standard output byte for byte.
// arguments: separated by single spaces (so none holds one). The error output goes to
// errFile, or nowhere when that is empty.
CommandRun RunProgram(const std::filesystem::path& program, const std::string& arguments,
                      const std::filesystem::path& errFile = {});

// The arguments of RunProgram, one a word.
std::vector<std::string> SplitArguments(const std::string& arguments);

} // namespace mirab::test
