#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirab::ui {

// A resource file's bytes, read as the data files are: only a regular file, never waited
// on (a FIFO or a device in its place is no file), and no larger than any resource is.
std::optional<QByteArray> ReadResourceFile(const QString& path);

} // namespace mirab::ui
