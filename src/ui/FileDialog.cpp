/*
 * Runs Qt's file dialog and remembers, for the life of the process, the folder of the last file
 * chosen. ChooseFile sets the dialog up, fits its columns and runs it; only an accepted choice
 * changes the remembered folder, where the next dialog without a folder of its own starts.
 */
#include "FileDialog.h"

#include "WindowImplBase.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace mirab::ui {

namespace {

constexpr QSize kDialogSize(760, 460);

// Empty until the first RememberFileFolder.
QString& LastFolder() {
    static QString folder;
    return folder;
}

// The detail view's size, type and date columns take the width of their texts; the
// name column takes the rest.
void FitColumns(QFileDialog& dialog) {
    // Found by the object name the view has inside Qt's dialog; when there is none, the columns
    // stay as they are.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) {
        return;
    }
    QHeaderView* header = view->header();
    // A stretched last section would compete with the name column for the spare width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace

QString LastFileFolder() {
    const QString& last = LastFolder();
    // Checked at each call, since the folder may have been removed in the meantime.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void RememberFileFolder(const QString& chosenFile) {
    LastFolder() = QFileInfo(chosenFile).absolutePath();
}

QString ProposedPath(const QString& fileName) {
    const QString folder = LastFileFolder();
    return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}

// With the suffix "pro", " a/b " gives "a_b.pro". A name of blanks alone is trimmed to nothing and
// gets no suffix.
QString FileNameFor(const QString& name, const QString& suffix) {
    QString safe = name.trimmed();
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    return safe.isEmpty() ? safe : safe + QLatin1Char('.') + suffix;
}

void SetUpFileDialog(QFileDialog& dialog, const FileDialogOptions& options,
                     const QString& proposedName) {
    // FitColumns needs this: a native dialog has no tree view to adjust.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(options.folder.isEmpty() ? LastFileFolder() : options.folder);
    if (options.save && !proposedName.isEmpty()) {
        dialog.selectFile(proposedName);
    }
    dialog.setNameFilter(options.filter);
    dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(options.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The suffix goes on before the dialog asks about overwriting, not after.
    dialog.setDefaultSuffix(options.save ? options.suffix : QString());
}

QString ChooseFile(WindowImplBase* owner, const FileDialogOptions& options,
                   const QString& proposedName) {
    QFileDialog dialog(owner ? owner->GetWidget() : nullptr);
    SetUpFileDialog(dialog, options, proposedName);
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.resize(kDialogSize);
    FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    RememberFileFolder(chosen);
    return chosen;
}

} // namespace mirab::ui
