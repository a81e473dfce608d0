#pragma once

#include "QtWait.h"

#include "ui/UILib.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace mirab::ui::test {

// One notification as a test sees it.
struct Seen {
    QString type;
    QString sender;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    bool operator==(const Seen&) const = default;
};

inline void PrintTo(const Seen& s, std::ostream* os) {
    *os << '{' << s.type.toStdString() << ", " << s.sender.toStdString() << ", " << s.wParam << ", "
        << s.lParam << '}';
}

using mirab::test::WaitUntil;

// Points the resource manager at a folder for one test and back afterwards.
class ResourceFolder {
public:
    explicit ResourceFolder(const QString& folder);
    ~ResourceFolder();

private:
    QString previous_;
};

// The folder of the layer's own test skins, and the program's res/ beside the binary.
QString TestSkinFolder();
QString ProgramResFolder();

} // namespace mirab::ui::test
