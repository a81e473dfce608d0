#pragma once

#include <QString>

class QFileDialog;

namespace mirab::ui {

class WindowImplBase;

struct FileDialogOptions {
    bool save = false;
    QString folder; // where it opens; a missing folder leaves the choice to Qt
    QString filter; // "Profile Flie (*.pro *.PRO)"
    QString suffix; // added to a typed name without one, before overwriting is asked
};

// Sets up the dialog: where it starts, the one filter, open or save, and for saving the
// suffix that is added before the dialog asks about overwriting.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogOptions& options);

// The open or save file dialog, modal to owner only (the tray and the program's other
// windows keep working), with columns wide enough for their texts. The chosen file, or
// empty when cancelled.
QString ChooseFile(WindowImplBase* owner, const FileDialogOptions& options);

} // namespace mirab::ui
