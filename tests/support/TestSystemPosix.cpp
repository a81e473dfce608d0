/*
 * Implements the test system calls with POSIX functions: environment access, temporary folders and
 * running a program with its output caught in a pipe. RunProgram starts the child with
 * posix_spawn, reads until the pipe ends and only then asks for the exit status.
 */
#include "TestSystem.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace mirab::test {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

CommandRun RunProgram(const std::filesystem::path& program, const std::string& arguments,
                      const std::filesystem::path& errFile) {
    std::vector<std::string> words = SplitArguments(arguments);
    words.insert(words.begin(), program.string());
    // These pointers lead into words, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    // Both ends close on exec, so the child keeps only the copy that dup2 makes as its standard
    // output.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return {-1, {}};
    }
    const std::string err = errFile.empty() ? "/dev/null" : errFile.string();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string collected;
    std::array<char, 4096> chunk;
    // Reading comes before waiting: a child that writes more than the pipe holds would otherwise
    // block and never exit.
    for (ssize_t n; (n = ::read(out[0], chunk.data(), chunk.size())) > 0;) {
        collected.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    // waitpid runs only after a successful spawn; a child ended by a signal also gives -1, with
    // the output read so far.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return {-1, collected};
    }
    return {WEXITSTATUS(status), collected};
}

} // namespace mirab::test
