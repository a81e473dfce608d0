/*
 * Reads a whole resource file into a QByteArray, or gives nothing when it can't be read or exceeds
 * the size cap.
 */
#include "ResourceFile.h"

#include "model/AtomicFile.h"

#include <filesystem>

namespace mirab::ui {

namespace {

constexpr std::size_t kMaxResourceBytes = 16u << 20;

} // namespace

std::optional<QByteArray> ReadResourceFile(const QString& path) {
    // The limit passed is one byte above the cap, which leaves the decision to the size check:
    // 16777216 bytes are accepted and 16777217 refused.
    const auto bytes =
        ReadFileBytes(std::filesystem::path(path.toStdU16String()), kMaxResourceBytes + 1);
    if (!bytes || bytes->size() > kMaxResourceBytes) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<qsizetype>(bytes->size()));
}

} // namespace mirab::ui
