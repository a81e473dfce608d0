// The main window in the language asked for: what its controls show, and the About
// window naming the language.
#include "AppFixture.h"

#include "model/MacroRecord.h"
#include "model/SettingsBlock.h"
#include "ui/LanguageChoice.h"
#include "ui/ResourceManager.h"
#include "ui/UserLanguage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

namespace mirab::app::test {
namespace {

// The language is taken up while the window starts, so a test that wants another one sets
// MIRAB_LANGUAGE before it calls Start.
class LanguageShownTest : public AppTest {
protected:
    // Both the variable and the chosen language belong to the whole process and outlive the
    // window. Put back here, they are reset even when an ASSERT ends the test early.
    void TearDown() override {
        qunsetenv("MIRAB_LANGUAGE");
        ui::UseLanguage(ui::kEnglish);
    }

    // A widget that is neither a button nor a label gives an empty string, so a comparison with an
    // expected text fails.
    QString Shown(const char* name) const {
        QWidget* widget = Control(name)->GetWidget();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            return button->text();
        }
        auto* label = qobject_cast<QLabel*>(widget);
        return label ? label->text() : QString();
    }
};

TEST_F(LanguageShownTest, TabsAndSideBarShowTheLanguageAndTheAboutWindowNamesIt) {
    qputenv("MIRAB_LANGUAGE", "de");
    Start(1);
    EXPECT_EQ(Shown("wireless_light_btn"), "Beleuchtung");
    EXPECT_EQ(Shown("wireless_button_btn"), "Tasten");
    EXPECT_EQ(Shown("wireless_macro_btn"), "Makros");
    EXPECT_EQ(Shown("battery_caption"), "Akku");
    EXPECT_EQ(Shown("wireless_export_profile_btn"), "Profil exportieren");
    EXPECT_EQ(main->GetWidget()->windowTitle(), "MIRAB Wireless Mouse") << "a name stays";

    QString aboutLanguage;
    // Armed before the click, because Click returns only after the About window has closed. The
    // callback runs while that window is open, copies the label's text out and closes it.
    QTimer::singleShot(50, [&] {
        QWidget* about = TopLevel("AboutWnd");
        aboutLanguage = LabelText(about, "about_language");
        if (about) {
            about->close();
        }
    });
    Click("main_menu_btn");
    EXPECT_EQ(aboutLanguage, "Sprache: Deutsch");
}

TEST_F(LanguageShownTest, AnUnknownForcedLanguageLeavesTheLocalesOrEnglish) {
    qputenv("MIRAB_LANGUAGE", "xx");
    Start(1);
    EXPECT_EQ(ui::CResourceManager::Instance().LanguageCode(), "en");
    EXPECT_EQ(Shown("wireless_light_btn"), "Lighting");
}

// A language file changes what is shown, never what is stored.
TEST_F(LanguageShownTest, ALanguageChangesNoByteOfTheSavedFiles) {
    MacroRecord macro{};
    macro.name[0] = u'M';
    macro.actionCount = 1;
    mirab::test::WriteAll(dir.MacroFile(),
                          std::string(reinterpret_cast<const char*>(&macro), sizeof(macro)));
    Start(1);
    // The window is destroyed before the files are read, so whatever it writes on its way out is
    // in the bytes compared.
    main.reset();
    const std::string settings = mirab::test::ReadAll(dir.SettingsFile());
    const std::string macros = mirab::test::ReadAll(dir.MacroFile());
    // Stops here if the settings file is missing or cut, as the comparisons below would then prove
    // nothing.
    ASSERT_EQ(settings.size(), sizeof(SettingsBlock));
    // Each round starts from the files the one before left and is compared with the first run's
    // bytes.
    for (const char* code : {"ja", "ru", "de"}) {
        qputenv("MIRAB_LANGUAGE", code);
        Start(1);
        main.reset();
        EXPECT_EQ(mirab::test::ReadAll(dir.SettingsFile()), settings) << code;
        EXPECT_EQ(mirab::test::ReadAll(dir.MacroFile()), macros) << code;
    }
}

} // namespace
} // namespace mirab::app::test
