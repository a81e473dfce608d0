// Macro files on the macro page: one macro exported to or imported from a ".macro" file.
#include "WirelessMacroControls.h"

#include "model/MacroFile.h"
#include "ui/FileDialog.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

namespace mirab::pages {

void CWirelessMacroUI::ExportMacro() {
    if (!pCurMacro_) {
        return;
    }
    const QString file = ChooseMacroFile(true);
    if (file.isEmpty()) {
        return;
    }
    // The stored record, which equals the working copy: export is refused while modified.
    if (!WriteMacroFile(file.toStdString(), *pCurMacro_)) {
        Ask(QStringLiteral("macro_write_failed_text"));
    }
}

void CWirelessMacroUI::ImportMacro() {
    if (!links_.macroLibrary) {
        return;
    }
    const QString file = ChooseMacroFile(false);
    if (file.isEmpty()) {
        return;
    }
    MacroRecord read{};
    switch (ReadMacroFile(file.toStdString(), read)) {
    case MacroFileResult::Unreadable:
        Ask(QStringLiteral("macro_unreadable_text"));
        return;
    case MacroFileResult::WrongSize:
        Ask(QStringLiteral("macro_invalid_text"));
        return;
    case MacroFileResult::Ok:
        break;
    }
    const MacroRecord& taken = TakeImportedMacro(*links_.macroLibrary, read);
    SaveMacroLibrary(*links_.macroLibrary);
    ShowAppendedMacro(taken);
}

// Opens where the user last chose a file (or at home) and proposes the macro's name.
QString CWirelessMacroUI::ChooseMacroFile(bool save) {
    const QString suffix = QStringLiteral("macro");
    const QString name =
        save && pCurMacro_ ? ui::FileNameFor(MacroNameText(*pCurMacro_), suffix) : QString();
    if (chooseFile_) {
        return chooseFile_(save, ui::ProposedPath(name));
    }
    ui::WindowImplBase* owner = GetManager() ? GetManager()->GetWindow() : nullptr;
    return ui::ChooseFile(
        owner, {save, QString(), QStringLiteral("Macro file (*.macro *.MACRO)"), suffix}, name);
}

} // namespace mirab::pages
