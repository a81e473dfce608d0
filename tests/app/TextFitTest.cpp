// Nothing cut, in any language: every skin's controls show their whole texts, in the
// main window (every page and panel) and in every dialog. The test binary runs it at
// 100 % and at 200 %.
#include "TextFit.h"
#include "AppFixture.h"

#include "dialogs/AboutWnd.h"
#include "dialogs/AutoProfilesWnd.h"
#include "dialogs/DPIMsg.h"
#include "dialogs/DpiColorWnd.h"
#include "dialogs/MsgWnd.h"
#include "ui/LanguageChoice.h"
#include "ui/MenuWnd.h"
#include "ui/ResourceManager.h"
#include "ui/UserLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QSet>
#include <QStackedWidget>

namespace mirab::app::test {
namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// MIRAB_FIT_SHOTS=DIR keeps a picture of every state the check looked at.
void KeepPicture(QWidget* window) {
    static int taken = 0;
    const QString folder = qEnvironmentVariable("MIRAB_FIT_SHOTS");
    if (!folder.isEmpty()) {
        window->grab().save(
            QStringLiteral("%1/%2-%3-%4.png")
                .arg(folder, qEnvironmentVariable("MIRAB_LANGUAGE"), window->objectName())
                .arg(++taken));
    }
}

// The window as it stands, then again with each page of every stack it shows.
void Walk(QWidget* window, QSet<const QStackedWidget*>& cycled, QStringList& found) {
    Settle();
    KeepPicture(window);
    for (const QString& entry : UnfittingTexts(window)) {
        if (!found.contains(entry)) {
            found.append(entry);
        }
    }
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        if (!stack->isVisible() || cycled.contains(stack)) {
            continue;
        }
        cycled.insert(stack);
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            Walk(window, cycled, found);
        }
        stack->setCurrentIndex(shown);
    }
}

QStringList Unfitting(QWidget* window) {
    QSet<const QStackedWidget*> cycled;
    QStringList found;
    Walk(window, cycled, found);
    return found;
}

// The lighting page shows other controls for each mode: each mode as the user picks it.
QStringList UnfittingInEveryLightMode(QWidget* window) {
    auto* modes = window->findChild<QComboBox*>("wireless_light_mode_combo");
    if (!modes) {
        return {QStringLiteral("no wireless_light_mode_combo")};
    }
    QStringList found;
    for (int i = 0; i < modes->count(); ++i) {
        modes->setCurrentIndex(i);
        emit modes->activated(i);
        for (const QString& entry : Unfitting(window)) {
            if (!found.contains(entry)) {
                found.append(entry);
            }
        }
    }
    return found;
}

class OwnerWnd : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("FitOwner"); }
    QString GetSkinFile() override { return QStringLiteral("traymenu.xml"); }
};

class TextFitTest : public AppTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        qputenv("MIRAB_LANGUAGE", GetParam().toUtf8());
        realPages = true;
    }
    void TearDown() override {
        qunsetenv("MIRAB_LANGUAGE");
        ui::UseLanguage(ui::kEnglish);
    }

    void Expect(const QString& skin, const QStringList& found) {
        EXPECT_TRUE(found.isEmpty()) << skin.toStdString() << " in " << GetParam().toStdString()
                                     << ":\n  " << found.join("\n  ").toStdString();
    }
};

TEST_P(TextFitTest, EverySkinShowsItsWholeTexts) {
    Start(1);
    ASSERT_EQ(ui::CResourceManager::Instance().LanguageCode(), GetParam());
    main->ShowWindow(true);
    Expect("wirelesslightpage.xml, every mode", UnfittingInEveryLightMode(main->GetWidget()));
    // A selected button opens its function panel; a new macro with clicks fills the
    // action rows.
    Click("wireless_button_btn");
    Click("wireless_button2_btn");
    Click("wireless_macro_btn");
    Click("wireless_macro_add_btn");
    Click("wireless_macro_key4_btn");
    Expect("main.xml and the pages", Unfitting(main->GetWidget()));
    // What the record box says while recording, both ways.
    auto* scope = main->GetWidget()->findChild<QWidget*>("wireless_record_scope_label");
    ASSERT_NE(scope, nullptr);
    qobject_cast<QStackedWidget*>(scope->parentWidget()->parentWidget())->setCurrentIndex(0);
    for (const char* text : {"recording_window_text", "recording_desktop_text"}) {
        ui::CControlUI::FromWidget(scope)->SetText(QString::fromLatin1(text));
        Expect(text, Unfitting(scope->window()));
    }
    // Room is found inside the window: it keeps its size in every language.
    const auto* root = main->GetWidget()->findChild<QWidget*>("main_root");
    ASSERT_NE(root, nullptr);
    EXPECT_LE(root->minimumSizeHint().width(), CMainWnd::kWidth);
    EXPECT_LE(root->minimumSizeHint().height(), CMainWnd::kHeight);

    OwnerWnd owner;
    owner.Create(nullptr, QString(), ui::kWsPopup, 0);
    for (const char* messageId : {"no_device_text", "delete_macro_text", "one_click_text",
                                  "no_mouse_settings_text", "profile_invalid_text"}) {
        dialogs::CMsgWnd message;
        message.sTitleId = QStringLiteral("warning_title_text");
        message.sMessageId = QString::fromLatin1(messageId);
        message.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
        message.ShowWindow(true);
        Expect(QStringLiteral("msg.xml (%1)").arg(messageId), Unfitting(message.GetWidget()));
    }
    dialogs::CAboutWnd about;
    about.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    about.ShowWindow(true);
    Expect("about.xml", Unfitting(about.GetWidget()));

    dialogs::CDpiColorWnd picker;
    picker.colour = 0xFFFF8000;
    picker.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    picker.ShowWindow(true);
    Expect("DpiColorDialog.xml", Unfitting(picker.GetWidget()));

    // With a rule and the note of a desktop that does not tell the active window.
    dialogs::CAutoProfilesWnd rules;
    rules.rules.rules = {{"game", 3}};
    rules.available = false;
    rules.runningApplications = {"editor"};
    rules.Create(&owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow);
    rules.ShowWindow(true);
    Expect("autoprofiles.xml", Unfitting(rules.GetWidget()));

    auto* notice = new dialogs::CDPIMsg;
    notice->noticeText = ui::CResourceManager::Instance().GetText("profile_text") + " 5";
    notice->Create(&owner);
    Expect("DPImsg.xml", Unfitting(notice->GetWidget()));
    notice->Close(0);

    ui::CMenuWnd menu(QStringLiteral("traymenu.xml"));
    menu.Init(&owner, QPoint(400, 400), ui::kMenuAlignLeft | ui::kMenuAlignBottom);
    Expect("traymenu.xml", Unfitting(menu.GetWidget()));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest,
                         ::testing::Values("en", "de", "fr", "es", "it", "pt_BR", "pl", "ru", "tr",
                                           "zh_CN", "zh_TW", "ja", "ko"),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

// The check measures with the glyphs the texts are drawn in: without a font that has
// them, CJK texts would be measured as empty boxes.
TEST(TextFitFontsTest, EveryScriptOfTheLanguagesHasAFont) {
    for (const QFontDatabase::WritingSystem system :
         {QFontDatabase::Cyrillic, QFontDatabase::SimplifiedChinese,
          QFontDatabase::TraditionalChinese, QFontDatabase::Japanese, QFontDatabase::Korean}) {
        EXPECT_FALSE(QFontDatabase::families(system).isEmpty())
            << QFontDatabase::writingSystemName(system).toStdString()
            << ": no font (scripts/install-deps installs fonts-noto-cjk)";
    }
}

} // namespace
} // namespace mirab::app::test
