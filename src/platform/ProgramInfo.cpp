/*
 * Answers the help and version options on standard output and returns an exit code, leaving other
 * arguments to the caller.
 */
#include "ProgramInfo.h"

#include <cstdio>

namespace mirab::platform {

std::string_view ProgramVersion() {
    return MIRAB_VERSION;
}

std::optional<int> AnswerInfoOptions(std::span<const std::string_view> args,
                                     std::string_view program, std::string_view usage) {
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return 0;
        }
        if (arg == "--version") {
            // A string_view need not end in a zero byte, so the precision passes its length.
            std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                        static_cast<int>(ProgramVersion().size()), ProgramVersion().data());
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace mirab::platform
