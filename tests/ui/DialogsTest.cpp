// The dialogs with the delivered skins: results, placement, colours, the observer pair.
#include "UiFixture.h"

#include "dialogs/AboutWnd.h"
#include "dialogs/DPIMsg.h"
#include "dialogs/DpiColorWnd.h"
#include "dialogs/MsgWnd.h"
#include "dialogs/RestoreWnd.h"
#include "dialogs/SkinObserver.h"
#include "model/Backups.h"
#include "model/DataPaths.h"
#include "model/SettingsBlock.h"
#include "ui/FileDialog.h"
#include "ui/ListUI.h"

#include "TempDataDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QXmlStreamReader>

#include <optional>

namespace mirab::dialogs {
namespace {

using ui::test::ResourceFolder;
using ui::test::WaitUntil;

class DialogsTest : public testing::Test {
protected:
    // Reads the language from the folder set by the member below, which is built before SetUp
    // runs. The tests thus use the program's own skins and texts.
    void SetUp() override { ASSERT_TRUE(ui::CResourceManager::Instance().LoadLanguage()); }

    // Clicks the named control of window once its modal loop runs.
    static void ClickLater(ui::WindowImplBase& window, const QString& name) {
        // The timer fires once an event loop runs, so this must be called before ShowModal, which
        // blocks until the click closes the window. The name is copied, but the window is held by
        // reference and has to outlive the loop.
        QTimer::singleShot(20, [&window, name] {
            ui::CControlUI* control = window.GetPaintManager().FindControl(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            qobject_cast<QAbstractButton*>(control->GetWidget())->click();
        });
    }

    // Members are built before SetUp is called, so the language and all skins come from this
    // folder.
    ResourceFolder folder{ui::test::ProgramResFolder()};
};

TEST_F(DialogsTest, MessageWindowResultsAndTexts) {
    // The same window is built anew for each button, since a modal run ends with one result: 1 for
    // confirm, 0 for cancel.
    for (const auto& [button, result] : {std::pair{"confirm_btn", 1}, std::pair{"cancel_btn", 0}}) {
        CMsgWnd window;
        window.sTitleId = "warning_title_text";
        window.sMessageId = "delete_macro_text";
        window.bConfirm = true;
        ASSERT_TRUE(window.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
        auto* title = qobject_cast<QLabel*>(
            window.GetPaintManager().FindControl("warning_title")->GetWidget());
        auto* text =
            qobject_cast<QLabel*>(window.GetPaintManager().FindControl("warning")->GetWidget());
        EXPECT_EQ(title->text(), ui::CResourceManager::Instance().GetText("warning_title_text"));
        EXPECT_EQ(text->text(), ui::CResourceManager::Instance().GetText("delete_macro_text"));
        // A missing text is shown as its id, and then the comparison above would hold with the id
        // on both sides. This check rules that out.
        EXPECT_NE(text->text(), "delete_macro_text") << "the language has the text";
        // A click elsewhere first leaves it open.
        QTimer::singleShot(10, [&window] {
            // Sent at 10 ms, before the real click at 20 ms. A click notification from the message
            // label must not end the dialog.
            window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl("warning"),
                                                "click");
        });
        ClickLater(window, button);
        EXPECT_EQ(window.ShowModal(), result) << button;
    }
}

// A message that only informs has one button; a question has two.
TEST_F(DialogsTest, OnlyQuestionsOfferCancel) {
    for (const bool confirm : {false, true}) {
        // Left empty until the callback has found the window, so a dialog that never appeared is
        // told apart from one whose cancel button is hidden.
        std::optional<bool> cancelShown;
        bool okShown = false;
        QTimer::singleShot(20, [&] {
            // ShowMessage and AskToConfirm make their window themselves and block, so the test has
            // to look for it by object name from inside their event loop.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == "MsgWnd" && top->isVisible()) {
                    cancelShown = top->findChild<QAbstractButton*>("cancel_btn")->isVisible();
                    auto* ok = top->findChild<QAbstractButton*>("confirm_btn");
                    okShown = ok->isVisible();
                    // Clicked last, after both buttons have been read, because the click ends the
                    // dialog.
                    ok->click();
                }
            }
        });
        const int result = confirm
                               ? AskToConfirm(nullptr, "warning_title_text", "delete_macro_text")
                               : ShowMessage(nullptr, "warning_title_text", "save_macro_text");
        EXPECT_EQ(result, 1);
        ASSERT_TRUE(cancelShown.has_value()) << confirm;
        EXPECT_EQ(*cancelShown, confirm);
        EXPECT_TRUE(okShown);
    }
}

TEST_F(DialogsTest, ShowMessageRunsTheWholeCallingSequence) {
    QWidget* modal = nullptr;
    QTimer::singleShot(20, [&] {
        // Taken before the click, as no widget is modal any more once the dialog has closed.
        modal = QApplication::activeModalWidget();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "MsgWnd" && top->isVisible()) {
                top->findChild<QAbstractButton*>("confirm_btn")->click();
            }
        }
    });
    EXPECT_EQ(ShowMessage(nullptr, "warning_title_text", "save_macro_text"), 1);
    // Modal for real: nothing else of the program takes input meanwhile.
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->objectName(), QStringLiteral("MsgWnd"));
}

TEST_F(DialogsTest, NoticeSitsAtTheBottomRightAndNeverTakesTheFocus) {
    // The notice is 200 by 50 and keeps 10 pixels from the right and bottom edges: 1920 - 200 - 10
    // = 1710 and 1040 - 50 - 10 = 980.
    EXPECT_EQ(CDPIMsg::NoticeGeometry(QRect(0, 0, 1920, 1040)), QRect(1710, 980, 200, 50));
    // A panel at the top or the left, and a second screen, keep it in the corner.
    EXPECT_EQ(CDPIMsg::NoticeGeometry(QRect(0, 40, 1920, 1040)), QRect(1710, 1020, 200, 50));
    // The origin of the work area counts too: 48 + 1872 gives the right edge 1920 and again x
    // 1710. For the second screen, 1920 + 1280 - 210 = 2990 and 1024 - 60 = 964.
    EXPECT_EQ(CDPIMsg::NoticeGeometry(QRect(48, 0, 1872, 1080)), QRect(1710, 1020, 200, 50));
    EXPECT_EQ(CDPIMsg::NoticeGeometry(QRect(1920, 0, 1280, 1024)), QRect(2990, 964, 200, 50));

    CMsgWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, QString(), ui::kDialogStyle, 0));
    // The owner must really be active first; otherwise the later check that it still is would
    // prove nothing about the notice.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == owner.GetWidget(); }));
    // Made with new and not deleted here, because the notice frees itself when it is closed.
    auto* notice = new CDPIMsg;
    notice->noticeText = "DPI :1600";
    ASSERT_TRUE(notice->Create(&owner));
    QWidget* widget = notice->GetWidget();
    WaitUntil([&] { return widget->isVisible(); });
    // The notice belongs to the screen under the pointer. If the pointer is on no screen, the
    // primary one is used, so the expected place is worked out in the same way.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    const QRect work = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    EXPECT_EQ(notice->GetWindowRect(), CDPIMsg::NoticeGeometry(work));
    EXPECT_EQ(QApplication::activeWindow(), owner.GetWidget());
    EXPECT_FALSE(widget->isActiveWindow());
    auto* label =
        qobject_cast<QLabel*>(notice->GetPaintManager().FindControl("dpi_label")->GetWidget());
    EXPECT_EQ(label->text(), "DPI :1600");
    // An open notice takes a new text in place, so a quick series of changes needs no new window.
    notice->SetNoticeText("DPI :12000");
    EXPECT_EQ(label->text(), "DPI :12000");
    // QPointer turns null when the widget is destroyed. It is set before Close because the
    // deletion comes later, from the event loop, which WaitUntil keeps running.
    QPointer<QWidget> gone(widget);
    notice->Close(0); // deletes itself after its final message
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }));
}

TEST_F(DialogsTest, NoticeWithoutLabelStaysWhereItWasMade) {
    // Borrows a skin that has no dpi_label. Both placing the notice and changing its text have to
    // cope with the missing label.
    struct Bare : CDPIMsg {
        QString GetSkinFile() override { return "about.xml"; }
    };
    auto* notice = new Bare;
    notice->noticeText = "x";
    ASSERT_TRUE(notice->Create(nullptr));
    // Without the label the window is not moved to the corner and stays at the origin.
    EXPECT_EQ(notice->GetWindowRect().topLeft(), QPoint(0, 0));
    // Has no label to write to and must simply do nothing.
    notice->SetNoticeText("y");
    notice->Close(0);
    QPointer<QWidget> gone(notice->GetWidget());
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }));
}

class PickerTest : public DialogsTest {
protected:
    void Open(std::uint32_t start) {
        // Colour and position are inputs and have to be set before Create, which builds the window
        // from them.
        picker.colour = start;
        picker.position = QPoint(120, 90);
        ASSERT_TRUE(picker.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    }
    // Looks the palette up on each call. The result is nullptr if the skin has no such control or
    // it is of another class.
    ui::CColorPaletteUI* Palette() {
        return dynamic_cast<ui::CColorPaletteUI*>(
            picker.GetPaintManager().FindControl("ColorPallet"));
    }
    // The preview is the background colour of a plain control, so this reads what the user sees
    // rather than the picker's colour field.
    std::uint32_t Preview() {
        return picker.GetPaintManager().FindControl("color_show_control")->GetBkColor();
    }
    CDpiColorWnd picker;
};

TEST_F(PickerTest, OpensAtItsPositionWithTheStartColour) {
    // Stored colours keep red in the lowest byte: 0x000080FF has red FF, green 80 and blue 00. For
    // display, red and blue change places and the alpha becomes FF, which gives 0xFFFF8000.
    Open(ui::ToDisplayColour(0x000080FF));
    EXPECT_EQ(picker.GetWindowRect(), QRect(120, 90, 250, 180));
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(Palette()->GetSelectColor(), 0xFFFF8000u);
    EXPECT_EQ(Preview(), 0xFFFF8000u);
}

TEST_F(PickerTest, PresetThenConfirmOrCancel) {
    for (const auto& [button, result] : {std::pair{"confirm_btn", 1}, std::pair{"cancel_btn", 0}}) {
        CDpiColorWnd window;
        window.colour = 0xFF123456;
        ASSERT_TRUE(window.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
        // Both clicks wait 20 ms and run in the order they were set, so the preset is taken before
        // the button closes the window.
        ClickLater(window, "mouse_dpi_color_11");
        ClickLater(window, button);
        EXPECT_EQ(window.ShowModal(), result);
        // Holds for cancel as well: the colour field follows each choice at once. A caller must
        // therefore look at the result of ShowModal before using it.
        EXPECT_EQ(window.colour, 0xFFFF0000u);
        if (result == 1) {
            // The way back drops the alpha and puts red into the lowest byte, so opaque red
            // becomes 0x000000FF.
            EXPECT_EQ(ui::ToStoredColour(window.colour), 0x000000FFu);
        }
    }
}

TEST_F(PickerTest, PresetsUpdatePaletteAndPreviewAndKeepTheWindowOpen) {
    Open(0xFF000000);
    for (int n = 1; n <= 16; ++n) {
        qobject_cast<QAbstractButton*>(
            picker.GetPaintManager().FindControl(QString("mouse_dpi_color_%1").arg(n))->GetWidget())
            ->click();
        // Control names count from 1 and the table from 0, so mouse_dpi_color_1 belongs to entry
        // 0. The order of the table must match the buttons in the skin.
        const std::uint32_t expected = CDpiColorWnd::kPresetColours[n - 1];
        EXPECT_EQ(picker.colour, expected) << n;
        EXPECT_EQ(Palette()->GetSelectColor(), expected) << n;
        EXPECT_EQ(Preview(), expected) << n;
    }
    // Choosing a preset is not a confirmation: after 16 clicks the window is still there.
    EXPECT_TRUE(picker.IsWindow());
}

TEST_F(PickerTest, DraggingInThePaletteUpdatesThePreviewContinuously) {
    Open(0xFF000000);
    QWidget* palette = Palette()->GetWidget();
    std::vector<std::uint32_t> previews;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, palette->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(palette, &event);
        // One preview is stored after each event, so index 0 is the press, 1 and 2 are the moves
        // and 3 is the release.
        previews.push_back(Preview());
    };
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    send(QEvent::MouseMove, {60, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {100, 40}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 40}, Qt::NoButton);
    EXPECT_NE(previews[0], previews[1]);
    EXPECT_NE(previews[1], previews[2]);
    // The release is at the point of the last move, so it must not change the colour again.
    EXPECT_EQ(previews[3], previews[2]);
    EXPECT_EQ(picker.colour, Palette()->GetSelectColor());
}

TEST_F(DialogsTest, AboutOffersToRestoreSettings) {
    CAboutWnd about;
    ASSERT_TRUE(about.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    ClickLater(about, "restore_settings_btn");
    // The dialog does not restore anything itself. It closes with a value of its own, and the
    // caller goes on from there.
    EXPECT_EQ(about.ShowModal(), CAboutWnd::kRestoreChosen);
}

// The backups as `mirabctl backups` has them, newest first, in words; Restore gives the
// chosen one's name, and with no backup there is nothing to choose.
TEST_F(DialogsTest, RestoreListsTheBackupsAndGivesTheChosenOne) {
    QTemporaryDir temp;
    const std::filesystem::path folder = temp.path().toStdString();
    auto block = std::make_unique<SettingsBlock>();
    // Profiles are stored from 0 and shown from 1, so 2 appears as Profile 3 in the row text
    // below.
    block->currentProfile = 2;
    // A settings file here is the raw bytes of the block. There has to be one before MakeBackup
    // can copy anything.
    mirab::test::WriteAll(folder / "Config_1.data",
                          std::string(reinterpret_cast<const char*>(block.get()), sizeof(*block)));
    // The two times differ, which fixes the order: the reset is the older backup and the import
    // the newer.
    ASSERT_TRUE(MakeBackup(folder, "reset", 1000000));
    ASSERT_TRUE(MakeBackup(folder, "import", 2000000));
    const std::vector<BackupInfo> listed = ListBackups(folder);
    ASSERT_EQ(listed.size(), 2u);

    const auto text = [](const QString& id) {
        return ui::CResourceManager::Instance().GetText(id);
    };
    // ListBackups puts the oldest first, so entry 0 is the reset. Its reason is turned into words
    // from the language.
    EXPECT_EQ(BackupRowText(listed[0], text),
              QString::fromStdString(listed[0].time) + "   Before a reset   Profile 3");
    // A reason without words is shown as it is, and a profile of -1 leaves that part of the row
    // out.
    EXPECT_EQ(BackupRowText({"x", "2026-01-01 00:00:00", "later", -1}, text),
              "2026-01-01 00:00:00   later");

    CRestoreWnd window;
    window.settingsFolder = folder;
    ASSERT_TRUE(window.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    auto* list = dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl("restore_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    // The window turns the order round: its row 0 is entry 1 of the listing. Code that maps a row
    // back to a backup has to reverse the index.
    EXPECT_EQ(list->GetItemAt(0)->GetText(), BackupRowText(listed[1], text)) << "newest first";
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(list->GetWidget()->isEnabled());
    // Runs 10 ms before the click on Restore and moves the choice from the preselected newest row
    // to the older one, which is entry 0 of the listing.
    QTimer::singleShot(10, [list] { list->SelectItem(1); });
    ClickLater(window, "restore_btn");
    EXPECT_EQ(window.ShowModal(), 1);
    EXPECT_EQ(window.chosenBackup, listed[0].name);

    CRestoreWnd empty;
    // The folder does not exist. That has to count as having no backups: Restore is disabled, the
    // label that says so is shown, and Cancel still returns 0 with no name chosen.
    empty.settingsFolder = folder / "nothing here";
    ASSERT_TRUE(empty.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    EXPECT_FALSE(empty.GetPaintManager().FindControl("restore_btn")->IsEnabled());
    EXPECT_TRUE(empty.GetPaintManager().FindControl("restore_empty_label")->IsVisible());
    ClickLater(empty, "cancel_btn");
    EXPECT_EQ(empty.ShowModal(), 0);
    EXPECT_TRUE(empty.chosenBackup.empty());
}

TEST_F(DialogsTest, AboutClosesWithZeroOnExitOnly) {
    CAboutWnd about;
    ASSERT_TRUE(about.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    about.CenterWindow();
    // A click from a control other than the buttons comes first and must leave the window open
    // until exit is clicked.
    QTimer::singleShot(10, [&about] {
        about.GetPaintManager().SendNotify(about.GetPaintManager().FindControl("about_name"),
                                           "click");
    });
    ClickLater(about, "exit");
    EXPECT_EQ(about.ShowModal(), 0);
}

// Enter is OK and Escape is Cancel, and Enter on Cancel cancels; a preset with the focus
// leaves Enter to OK. Each dialog
// opens with the focus on its default button.
TEST_F(DialogsTest, DialogsAnswerEnterAndEscape) {
    // Each row opens a new dialog, notes which button has the focus, moves the focus if asked to,
    // presses one key and compares the result. The About dialog has nothing to confirm, so both
    // keys give 0.
    const struct {
        const char* what;
        std::function<std::unique_ptr<ui::WindowImplBase>()> make;
        const char* focused; // the button the dialog opens with
        const char* focus;   // moved there first, or nullptr
        int key;
        int result;
    } cases[] = {
        {"message, Enter", [] { return std::make_unique<CMsgWnd>(); }, "confirm_btn", nullptr,
         Qt::Key_Return, 1},
        {"message, Escape", [] { return std::make_unique<CMsgWnd>(); }, "confirm_btn", nullptr,
         Qt::Key_Escape, 0},
        {"question, Enter on Cancel",
         [] {
             auto question = std::make_unique<CMsgWnd>();
             // Makes the message a question, since just a question shows the cancel button that
             // this row moves the focus to.
             question->bConfirm = true;
             return question;
         },
         "confirm_btn", "cancel_btn", Qt::Key_Enter, 0},
        {"colour, Enter", [] { return std::make_unique<CDpiColorWnd>(); }, "confirm_btn", nullptr,
         Qt::Key_Enter, 1},
        {"colour, Escape", [] { return std::make_unique<CDpiColorWnd>(); }, "confirm_btn", nullptr,
         Qt::Key_Escape, 0},
        {"colour, Enter on a preset", [] { return std::make_unique<CDpiColorWnd>(); },
         "confirm_btn", "mouse_dpi_color_3", Qt::Key_Return, 1},
        {"about, Escape", [] { return std::make_unique<CAboutWnd>(); }, "exit", nullptr,
         Qt::Key_Escape, 0},
        {"about, Enter", [] { return std::make_unique<CAboutWnd>(); }, "exit", nullptr,
         Qt::Key_Return, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ui::WindowImplBase> window = c.make();
        ASSERT_TRUE(window->Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
        ui::CPaintManagerUI& pm = window->GetPaintManager();
        QString focused;
        // Runs inside the modal loop, when the dialog has been shown and has placed its initial
        // focus.
        QTimer::singleShot(20, [&] {
            QWidget* focus = window->GetWidget()->focusWidget();
            // Noted before the focus is moved, so it tells where the dialog itself put it.
            focused = focus ? focus->objectName() : QStringLiteral("none");
            if (c.focus) {
                pm.FindControl(c.focus)->SetFocus();
            }
            // The key goes to the widget with the focus, as real input does. Sent to the window,
            // it would miss what a focused button does with Enter.
            QTest::keyClick(window->GetWidget()->focusWidget(), static_cast<Qt::Key>(c.key));
        });
        QTimer::singleShot(3000, [&] { window->Close(-2); }); // keys not taken
        EXPECT_EQ(window->ShowModal(), c.result) << c.what;
        EXPECT_EQ(focused, QString::fromLatin1(c.focused)) << c.what;
    }
}

// The folder named is the one in use (here MIRAB_DATA_DIR's), and the logo is drawn
// for the screen's pixel ratio rather than stretched.
TEST_F(DialogsTest, AboutNamesTheDataFolderInUseAndDrawsItsLogoSharp) {
    // Has to exist before the dialog, so that the dialog and DataFolder below see the same
    // temporary folder.
    const mirab::test::TempDataDir data;
    CAboutWnd about;
    ASSERT_TRUE(about.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    ui::CControlUI* folder = about.GetPaintManager().FindControl("about_data_folder");
    ASSERT_NE(folder, nullptr);
    const QString expected = QString::fromStdString(DataFolder().lexically_normal().string());
    EXPECT_EQ(folder->GetToolTip(), expected);
    // The shown path contains zero-width spaces, which are invisible and allow a line break. They
    // are taken out before comparing; the tooltip carries the plain path.
    EXPECT_EQ(folder->GetText().remove(QChar(0x200B)), expected);

    // Shown first so that the layout has given the logo its final size, on which the expected
    // pixmap size depends.
    about.ShowWindow(true);
    auto* logo =
        qobject_cast<QLabel*>(about.GetPaintManager().FindControl("about_logo")->GetWidget());
    const qreal ratio = logo->devicePixelRatioF();
    const QPixmap pixmap = logo->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    // A pixmap is measured in device pixels and a widget in logical ones: at a ratio of 2, a logo
    // 50 wide needs a pixmap 100 wide. A smaller one would be stretched and blurred.
    EXPECT_EQ(pixmap.size(), logo->size() * ratio);
}

// A file dialog leaves the program's other windows working, and its detail columns
// show their whole texts ("32.0 KiB", not "32....KiB").
TEST_F(DialogsTest, FileDialogBlocksOnlyItsOwnerAndShowsWholeColumns) {
    QTemporaryDir folder;
    QFile file(folder.filePath("a profile with a long name.pro"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(32 * 1024 + 100, 'x'));
    file.close();

    CAboutWnd owner;
    CAboutWnd other;
    ASSERT_TRUE(owner.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    ASSERT_TRUE(other.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
    // Moved aside so that the second window has a place of its own beside the owner.
    other.MoveWindow(500, 0, 400, 270);
    auto* otherButton = other.GetWidget()->findChild<QPushButton*>("exit");
    int otherPresses = 0;
    QObject::connect(otherButton, &QPushButton::pressed, [&] { ++otherPresses; });
    int sizeWidth = 0;
    int sizeNeeds = 0;
    // Everything inside runs while ChooseFile blocks in its own event loop; the results are
    // carried out in the variables above.
    QTimer::singleShot(30, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Sent to the window handle, not the widget, so the press takes the route on which Qt
        // stops input to blocked windows. Sent straight to the button, it could arrive in spite of
        // a modal dialog.
        QTest::mousePress(other.GetWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          otherButton->mapTo(other.GetWidget(), otherButton->rect().center()));
        auto* view = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        // Qt's file model reads the folder in the background, so the rows appear some time after
        // the dialog does.
        WaitUntil([&] { return view->model()->rowCount(view->rootIndex()) > 0; });
        QApplication::processEvents();
        sizeWidth = view->header()->sectionSize(1);
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex size = view->model()->index(row, 1, root);
            // The widest entry of the size column decides how much room the column needs.
            sizeNeeds = std::max(sizeNeeds, view->sizeHintForIndex(size).width());
        }
        // Ends the dialog without a choice, which ChooseFile reports as an empty path.
        dialog->reject();
    });
    EXPECT_TRUE(ui::ChooseFile(&owner, {false, folder.path(), "Profile file (*.pro *.PRO)", "pro"})
                    .isEmpty());
    EXPECT_EQ(otherPresses, 1);
    // Shows that a row was really measured. With both widths still 0 the next comparison would
    // hold without testing anything.
    EXPECT_GT(sizeNeeds, 0);
    EXPECT_GE(sizeWidth, sizeNeeds);
}

// Unless told, a file dialog opens where the last file was chosen (at first at home) and
// proposes the name it is given, made safe for the file system.
TEST_F(DialogsTest, FileDialogsOpenAtTheLastFolderAndProposeAName) {
    EXPECT_EQ(ui::LastFileFolder(), QDir::homePath());
    QTemporaryDir folder;
    // Takes the path of a file and keeps its folder. The file itself need not exist, as here.
    ui::RememberFileFolder(folder.filePath("chosen.pro"));
    EXPECT_EQ(ui::LastFileFolder(), QDir(folder.path()).absolutePath());
    // Both kinds of slash become underscores, so the name cannot lead into another folder. A name
    // of blanks gives an empty string, not a bare extension.
    EXPECT_EQ(ui::FileNameFor("Combo/1\\x", "macro"), "Combo_1_x.macro");
    EXPECT_EQ(ui::FileNameFor("  ", "macro"), QString());

    QFileDialog dialog;
    // The empty folder in the request stands for the last one used, which the next check confirms.
    ui::SetUpFileDialog(dialog, {true, QString(), "Profile file (*.pro *.PRO)", "pro"},
                        ui::FileNameFor("Profile 3", "pro"));
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(folder.path()).absolutePath());
    // This is the object name of the name field inside Qt's own dialog, and treeView in the test
    // above is another such name. Both exist in Qt's dialog but not in a native one.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Profile 3.pro");
    ui::RememberFileFolder(folder.filePath("gone/x.pro")); // a folder that is not there
    // The existence of the folder is checked when it is asked for, so a folder that has vanished
    // leads back to the home folder.
    EXPECT_EQ(ui::LastFileFolder(), QDir::homePath());
}

TEST_F(DialogsTest, SkinsNameOnlyTextsTheLanguageHas) {
    const QDir res(ui::test::ProgramResFolder());
    for (const QString& skin : res.entryList({"*.xml"})) {
        // lan.xml holds the texts themselves and is no skin.
        if (skin == "lan.xml") {
            continue;
        }
        QFile file(res.filePath(skin));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Widgets whose resourcetext is set name ids in their text/tooltip properties; the
        // names for screen readers are ids always.
        std::vector<bool> resource;
        QString pending;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QStringLiteral("widget")) {
                // One entry is pushed for each open widget and popped at its end, so the last
                // entry belongs to the innermost one and a container's flag does not spread to its
                // children.
                resource.push_back(false);
            } else if (xml.isEndElement() && xml.name() == QStringLiteral("widget")) {
                resource.pop_back();
            } else if (xml.isStartElement() && xml.name() == QStringLiteral("property")) {
                // Remembers which property is open, because its value comes later as a nested
                // string element.
                pending = xml.attributes().value("name").toString();
                if (pending == "resourcetext" && !resource.empty()) {
                    resource.back() = true;
                }
            } else if (xml.isStartElement() && xml.name() == QStringLiteral("string") &&
                       ((!resource.empty() && resource.back() &&
                         (pending == "text" || pending == "toolTip")) ||
                        pending == "accessiblename" || pending == "accessibledescription")) {
                // Reads up to the end of the string element, so the main loop goes on behind it.
                const QString id = xml.readElementText();
                EXPECT_TRUE(ui::CResourceManager::Instance().HasText(id))
                    << skin.toStdString() << ": " << id.toStdString();
            }
        }
        // The reader also reports its end after a syntax error. Without this check a broken skin
        // would pass with the rest of it unread.
        EXPECT_FALSE(xml.hasError()) << skin.toStdString();
    }
}

// Counts its calls and returns 7 from both, a value the tests can recognise if the observer were
// to pass it on.
struct CountingReceiver : SkinChangedReceiver {
    int sent = 0;
    int asked = 0;
    SkinChangedObserver* askedBy = nullptr;
    SkinChangedObserver* detachOnSend = nullptr;
    int OnSend(SkinChangedParam) override {
        ++sent;
        if (detachOnSend) {
            // Removes itself from the observer in the middle of a round, which changes the map
            // that SendToAll is working through.
            detachOnSend->DetachReceiver(this);
        }
        return 7;
    }
    int OnAsk(SkinChangedParam, SkinChangedObserver* observer) override {
        ++asked;
        askedBy = observer;
        return 7;
    }
};

TEST(SkinObserverTest, AttachDetachSendAndAsk) {
    SkinChangedObserver observer;
    CountingReceiver a, b;
    EXPECT_EQ(observer.SendToAll({}), 0) << "an empty observer calls nothing";
    // Attaching null is ignored and leaves no entry, and so is detaching null at the end of the
    // test.
    observer.AttachReceiver(nullptr);
    EXPECT_TRUE(observer.Receivers().empty());
    observer.AttachReceiver(&a);
    observer.AttachReceiver(&b);
    // The same receiver may be attached more than once. Each attachment has its own key, so a now
    // stands under 0 and 2.
    observer.AttachReceiver(&a);
    EXPECT_EQ(observer.Receivers(),
              (std::map<int, SkinChangedReceiver*>{{0, &a}, {1, &b}, {2, &a}}));
    EXPECT_EQ(a.Observers().size(), 2u) << "each attachment links the observer";
    observer.DetachReceiver(&a);
    EXPECT_EQ(observer.Receivers(), (std::map<int, SkinChangedReceiver*>{{1, &b}, {2, &a}}))
        << "only the first entry goes";
    observer.AttachReceiver(&b);
    // Key 0 is free again at this point, but the new entry gets 3. A key thus never comes to mean
    // another receiver.
    EXPECT_EQ(observer.Receivers().rbegin()->first, 3) << "keys are never reused";
    // Every entry is called, so b, attached twice, gets two calls and a gets one. The result is 0
    // although each receiver returned 7.
    EXPECT_EQ(observer.SendToAll({1, 2, "x"}), 0);
    EXPECT_EQ(a.sent, 1);
    EXPECT_EQ(b.sent, 2);
    EXPECT_EQ(observer.AskAll({}), 0);
    EXPECT_EQ(a.askedBy, &observer);
    EXPECT_EQ(b.asked, 2);
    observer.DetachReceiver(nullptr);
    EXPECT_EQ(observer.Receivers().size(), 3u);
}

TEST(SkinObserverTest, UnlinkAndSelfDetachWhileSending) {
    SkinChangedObserver first, second;
    CountingReceiver r;
    first.AttachReceiver(&r);
    second.AttachReceiver(&r);
    // Adds an entry without an observer to the receiver's own map, which UnlinkObservers has to
    // step over.
    r.LinkObserver(nullptr);
    r.UnlinkObservers();
    EXPECT_TRUE(first.Receivers().empty());
    EXPECT_TRUE(second.Receivers().empty());
    // The link works from both ends but is cleared at one: the observers have dropped the
    // receiver, while its own map keeps the entries for first, second and null.
    EXPECT_EQ(r.Observers().size(), 3u) << "the receiver's own map stays, null entry included";
    CountingReceiver leaving, staying;
    first.AttachReceiver(&leaving);
    first.AttachReceiver(&staying);
    // leaving was attached first, so it is called and detaches itself before staying has had its
    // turn.
    leaving.detachOnSend = &first;
    first.SendToAll({});
    EXPECT_EQ(leaving.sent, 1);
    EXPECT_EQ(staying.sent, 1) << "a receiver leaving mid-send does not skip the others";
    EXPECT_EQ(first.Receivers().size(), 1u);
    // SkinObserver is the shared object of the whole program. The observers made in these tests
    // are separate and must not touch it.
    EXPECT_TRUE(SkinObserver.Receivers().empty()) << "nobody registers with the program's one";
}

} // namespace
} // namespace mirab::dialogs
