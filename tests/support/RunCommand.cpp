/*
 * Runs a shell command through popen, gathers its output until the pipe ends and only then closes
 * it, since pclose is what yields the exit status.
 */
#include "RunCommand.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace mirab::test {

CommandRun RunCommand(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, {}};
    }
    std::string out;
    std::array<char, 4096> chunk;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        out.append(chunk.data(), n);
    }
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out};
}

} // namespace mirab::test
