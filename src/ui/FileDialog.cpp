#include "FileDialog.h"

#include <QFileDialog>

namespace mirab::ui {

void SetUpFileDialog(QFileDialog& dialog, const FileKind& kind, bool save, const QString& folder) {
    dialog.setDirectory(folder);
    dialog.setNameFilter(kind.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The suffix goes on before the dialog asks about overwriting, not after.
    dialog.setDefaultSuffix(save ? kind.suffix : QString());
}

QString ChooseFile(QWidget* owner, const FileKind& kind, bool save, const QString& folder) {
    QFileDialog dialog(owner);
    SetUpFileDialog(dialog, kind, save, folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace mirab::ui
