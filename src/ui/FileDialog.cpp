#include "FileDialog.h"

#include "WindowImplBase.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace mirab::ui {

namespace {

constexpr QSize kDialogSize(760, 460);

// The detail view's size, type and date columns take the width of their texts; the
// name column takes the rest.
void FitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) {
        return;
    }
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace

QString ChooseFile(WindowImplBase* owner, const FileDialogOptions& options) {
    QFileDialog dialog(owner ? owner->GetWidget() : nullptr, QString(), options.folder,
                       options.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(options.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(options.suffix);
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.resize(kDialogSize);
    FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace mirab::ui
