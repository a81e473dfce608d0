/*
 * Takes the lock before listening, since on POSIX StartListening removes any socket file already
 * at its path.
 */
#include "SingleInstance.h"

namespace mirab::platform {

SingleInstance::Result SingleInstance::Acquire() {
    if (const Result lock = TakeLock(); lock != Result::kFirst) {
        return lock;
    }
    std::string problem;
    if (!StartListening(problem)) {
        return Refuse(problem);
    }
    return Result::kFirst;
}

} // namespace mirab::platform
