// mirab-ui-shots OUTDIR: renders each dialog (and the tray menu) as it appears on screen
// and saves OUTDIR/<window class>.png. Run it under any display, or offscreen.
#include "dialogs/AboutWnd.h"
#include "dialogs/AutoProfilesWnd.h"
#include "dialogs/DPIMsg.h"
#include "dialogs/DpiColorWnd.h"
#include "dialogs/MsgWnd.h"
#include "ui/MenuWnd.h"
#include "ui/Theme.h"
#include "ui/UserLanguage.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QWidget>

#include <cstdio>

namespace {

using namespace mirab;

// Stands in as the owner window for the others; it is created but no picture of it is saved.
class Owner : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("ShotOwner"); }
    QString GetSkinFile() override { return QStringLiteral("traymenu.xml"); }
};

// Handles events in 20 rounds with 10 ms between them, at least 200 ms in all, so that timers and
// late repaints get their turn; a single pass would take only what is already due.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

bool Save(ui::WindowImplBase& window, const QDir& out) {
    Settle();
    const QString file = out.filePath(window.GetWindowClassName() + ".png");
    // A window without a widget counts as a failed shot. The file is named after the window class,
    // so a second window of the same class would overwrite the first picture.
    const bool saved = window.GetWidget() && window.GetWidget()->grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(file));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any widget, and being declared first it is destroyed
    // last.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirab-ui-shots OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates OUTDIR itself, with missing parents. The result is not tested here; if it fails, the
    // saves below fail.
    out.mkpath(".");
    ui::UseUserLanguage();
    ui::ApplyTheme(ui::ThemeFromEnvironment().value_or(ui::Theme::Dark));
    bool ok = true;

    // Declared before the dialogs that are given its address, so it outlives them when main
    // returns.
    Owner owner;
    owner.Create(nullptr, QString(), ui::kWsPopup, 0);

    dialogs::CMsgWnd message;
    message.sTitleId = QStringLiteral("warning_title_text");
    message.sMessageId = QStringLiteral("delete_macro_text");
    message.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    message.CenterWindow();
    // This form calls Save whatever ok holds, so one failed picture does not stop the rest and
    // still makes the exit code 1.
    ok &= Save(message, out);

    dialogs::CAboutWnd about;
    about.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    about.CenterWindow();
    ok &= Save(about, out);

    dialogs::CDpiColorWnd picker;
    picker.colour = 0xFFFF8000;
    picker.position = QPoint(200, 200);
    picker.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    ok &= Save(picker, out);

    dialogs::CAutoProfilesWnd rules;
    rules.rules.rules = {{"game", 3}, {"org.kde.kate.desktop", 2}, {"steam_app_570", 5}};
    rules.rules.defaultProfile = 1;
    // "game" has a rule above and "editor" has none, so the sample data holds both cases.
    rules.runningApplications = {"editor", "game"};
    rules.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    rules.CenterWindow();
    ok &= Save(rules, out);

    auto* notice = new dialogs::CDPIMsg;
    notice->noticeText = QStringLiteral("DPI :1600");
    notice->Create(&owner);
    ok &= Save(*notice, out);
    // Closed only after Save, which needs the window's widget.
    notice->Close(0);

    ui::CMenuWnd menu(QStringLiteral("traymenu.xml"));
    menu.Init(&owner, QPoint(400, 400), ui::kMenuAlignLeft | ui::kMenuAlignBottom);
    ok &= Save(menu, out);
    // Lets events still waiting after the last shots run while the windows exist.
    Settle();
    return ok ? 0 : 1;
}
