#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace mirab::ui {

// What an open or save dialog for one kind of file shows: "Profile Flie (*.pro *.PRO)"
// with the suffix "pro" added to a name typed without one.
struct FileKind {
    QString filter;
    QString suffix;
};

// Sets up the dialog: where it starts, the one filter, and for saving the suffix that is
// added before the dialog asks about overwriting.
void SetUpFileDialog(QFileDialog& dialog, const FileKind& kind, bool save, const QString& folder);

// Runs that dialog modally over owner; the chosen file, or empty when cancelled.
QString ChooseFile(QWidget* owner, const FileKind& kind, bool save, const QString& folder);

} // namespace mirab::ui
