#pragma once

#include <QString>

class QFileDialog;

namespace mirab::ui {

class WindowImplBase;

struct FileDialogOptions {
    bool save = false;
    QString folder; // where it opens; empty: LastFileFolder(); a missing one: Qt's choice
    QString filter; // "Profile file (*.pro *.PRO)"
    QString suffix; // added to a typed name without one, before overwriting is asked
};

// Where a file dialog opens unless told: the folder of the file last chosen in one, or
// the user's home folder.
QString LastFileFolder();
void RememberFileFolder(const QString& chosenFile);
// Where a dialog for that proposed file name starts: LastFileFolder(), with the name.
QString ProposedPath(const QString& fileName);

// A name the file system takes for what the user named (a macro, a profile): separators
// and control characters become "_"; an empty name stays empty.
QString FileNameFor(const QString& name, const QString& suffix);

// Sets up the dialog: where it starts, the one filter, open or save, and for saving the
// suffix that is added before the dialog asks about overwriting.
// proposedName: the file name offered when saving.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogOptions& options,
                     const QString& proposedName = QString());

// The open or save file dialog, modal to owner only (the tray and the program's other
// windows keep working), with columns wide enough for their texts. The chosen file, or
// empty when cancelled.
QString ChooseFile(WindowImplBase* owner, const FileDialogOptions& options,
                   const QString& proposedName = QString());

} // namespace mirab::ui
