#pragma once

#include <QString>

namespace mirab::ui {

class WindowImplBase;

struct FileDialogOptions {
    bool save = false;
    QString folder; // where it opens; a missing folder leaves the choice to Qt
    QString filter; // "Profile Flie (*.pro *.PRO)"
    QString suffix; // added to a typed name without one, before overwriting is asked
};

// The open or save file dialog, modal to owner only (the tray and the program's other
// windows keep working), with columns wide enough for their texts. The chosen file, or
// empty when cancelled.
QString ChooseFile(WindowImplBase* owner, const FileDialogOptions& options);

} // namespace mirab::ui
