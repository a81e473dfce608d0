// The language files beside lan.xml: complete, nothing unknown or empty, the same
// placeholders as English; and how the program chooses one and fills its gaps.
#include "UiFixture.h"

#include "ui/FileDialog.h"
#include "ui/LanguageChoice.h"
#include "ui/ResourceManager.h"
#include "ui/UserLanguage.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace mirab::ui::test {
namespace {

// Repeated ids are kept apart because the map holds one text per id, so a second entry would
// otherwise replace the first unnoticed.
struct LanguageTexts {
    QString name;
    QMap<QString, QString> texts;
    QStringList duplicates;
};

// Problems are recorded with EXPECT, so a file that can't be opened still comes back as a value,
// with no texts in it. Callers that depend on there being texts have to check that themselves.
LanguageTexts Read(const QString& path) {
    LanguageTexts read;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    EXPECT_TRUE(xml.readNextStartElement() && xml.name() == QStringLiteral("language"));
    read.name = xml.attributes().value("name").toString();
    // Each pass starts between two elements: readElementText consumes everything up to the end
    // tag, so the next call finds the following sibling, or returns false at the end of the root.
    while (xml.readNextStartElement()) {
        EXPECT_EQ(xml.name(), QStringLiteral("text")) << path.toStdString();
        const QString id = xml.attributes().value("id").toString();
        // This has to come before the insert, which overwrites the text of an id already present.
        if (read.texts.contains(id)) {
            read.duplicates.append(id);
        }
        read.texts.insert(id, xml.readElementText());
    }
    // A truncated or malformed file ends the loop just as a complete one does; only the reader's
    // error state tells them apart.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return read;
}

// Collects printf conversions in order of appearance, so comparing two lists also compares their
// order. "%5.1f mm, 10%%" gives "%5.1f" and "%%". A numbered marker such as "%1" followed by a
// space has no conversion letter and is not collected.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression printf(QStringLiteral("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]"));
    QStringList found;
    for (const QRegularExpressionMatch& match : printf.globalMatch(text)) {
        found.append(match.captured());
    }
    return found;
}

TEST(LanguageFilesTest, EveryFileHasEveryEnglishIdAndNothingElse) {
    const QDir res(ProgramResFolder());
    const LanguageTexts english = Read(res.filePath("lan.xml"));
    // With no English texts the loop over them would check nothing and the test would pass.
    ASSERT_FALSE(english.texts.isEmpty());
    const QStringList files = QDir(res.filePath("lan")).entryList({"*.xml"}, QDir::Files);
    // These languages are the required minimum. The loop below goes by the folder's content, so a
    // further language file is checked as soon as it is there.
    for (const char* code :
         {"de", "fr", "es", "it", "pt_BR", "pl", "ru", "tr", "zh_CN", "zh_TW", "ja", "ko"}) {
        EXPECT_TRUE(files.contains(QStringLiteral("%1.xml").arg(code))) << code;
    }
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const LanguageTexts language = Read(res.filePath("lan/" + name));
        EXPECT_FALSE(language.name.isEmpty()) << "the language names itself";
        EXPECT_TRUE(language.duplicates.isEmpty()) << language.duplicates.join(' ').toStdString();
        for (auto it = english.texts.cbegin(); it != english.texts.cend(); ++it) {
            const QString id = it.key();
            // ASSERT leaves the whole test, so the first missing id also hides the results for the
            // files after it.
            ASSERT_TRUE(language.texts.contains(id)) << "missing " << id.toStdString();
            const QString text = language.texts.value(id);
            EXPECT_FALSE(text.trimmed().isEmpty()) << "empty " << id.toStdString();
            EXPECT_EQ(Placeholders(text), Placeholders(it.value())) << id.toStdString();
        }
        // The loop above finds ids that are missing, this one ids that English lacks; together
        // they require the same set of ids.
        for (auto it = language.texts.cbegin(); it != language.texts.cend(); ++it) {
            EXPECT_TRUE(english.texts.contains(it.key())) << "unknown " << it.key().toStdString();
        }
    }
}

// Texts that reach the mouse or name things (the product, numbers with units) stay
// as English has them wherever they must; the others are translated.
TEST(LanguageFilesTest, TextsThatMustStayStayAndTheRestIsTranslated) {
    const QDir res(ProgramResFolder());
    const LanguageTexts english = Read(res.filePath("lan.xml"));
    for (const QString& name : QDir(res.filePath("lan")).entryList({"*.xml"}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const LanguageTexts language = Read(res.filePath("lan/" + name));
        for (const char* id : {"mouse_name_text", "device_name_text", "key_F1", "key_A"}) {
            EXPECT_EQ(language.texts.value(id), english.texts.value(id)) << id;
        }
        // Each text here must differ from English in every language file, so an id whose proper
        // translation is the same word somewhere can't be in this list.
        for (const char* id : {"button_page_text", "lighting_page_text", "export_profile_text",
                               "cancel_text", "left_click_text", "about_language_text"}) {
            EXPECT_NE(language.texts.value(id), english.texts.value(id)) << id;
        }
        // Read keeps the text untrimmed, so a space lost in the file shows up here.
        EXPECT_TRUE(language.texts.value("mouse_macro_function_text").endsWith(' '))
            << "the number follows the default macro name after a space";
    }
}

struct Choice {
    LanguageEnvironment environment;
    QString chosen;
};

TEST(LanguageChoiceTest, FromTheEnvironmentRegionFirstThenLanguageThenEnglish) {
    const QStringList available{"en", "de", "fr", "pt_BR", "zh_CN", "zh_TW"};
    // The five strings are tried by position. The first outranks the rest, the second is a
    // colon-separated list, and of the last three the earliest one filled in counts: "C" in third
    // place gives English although German follows. Within the list an entry falls back to its
    // language before the next entry is tried, so "en_GB:de" gives "en". "xx" alone falls through
    // to the later strings.
    const Choice cases[] = {
        {{"", "", "", "", "de_DE.UTF-8"}, "de"},
        {{"", "", "", "", "de_AT.UTF-8@euro"}, "de"},
        {{"", "", "", "", "xx_YY.UTF-8"}, "en"},
        {{"", "", "", "", ""}, "en"},
        {{"", "", "", "", "C.UTF-8"}, "en"},
        {{"", "fr:de", "", "", "de_DE.UTF-8"}, "fr"},
        {{"", "xx:de", "", "", "fr_FR.UTF-8"}, "de"},
        {{"", "xx", "", "", "fr_FR.UTF-8"}, "fr"},
        {{"", "", "fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{"", "", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{"", "", "C", "de_DE.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "", "", "", "pt_PT.UTF-8"}, "pt_BR"},
        {{"", "", "", "", "pt_BR.UTF-8"}, "pt_BR"},
        {{"", "", "", "", "zh_TW.UTF-8"}, "zh_TW"},
        {{"", "", "", "", "zh_HK.UTF-8"}, "zh_TW"},
        {{"", "", "", "", "zh_SG.UTF-8"}, "zh_CN"},
        {{"", "zh", "", "", ""}, "zh_CN"},
        {{"", "en_GB:de", "", "", "de_DE.UTF-8"}, "en"},
        {{"de", "fr", "", "", "fr_FR.UTF-8"}, "de"},
        {{"xx", "", "", "", "fr_FR.UTF-8"}, "fr"},
        {{"en", "", "", "", "fr_FR.UTF-8"}, "en"},
        {{"ZH-tw", "", "", "", ""}, "zh_TW"},
    };
    for (const Choice& c : cases) {
        // The wanted list is printed on failure, which shows whether building the list or choosing
        // from it went astray.
        const QStringList wanted = WantedLanguages(c.environment);
        EXPECT_EQ(ChooseLanguage(wanted, available), c.chosen) << wanted.join(',').toStdString();
    }
}

// Works on a small resource folder of its own: English with two texts, "xx" with only one of them,
// and "bad", which breaks off inside a text.
class LanguageGapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        Write("lan.xml", "<language name='English'><text id='a_text'>One</text>"
                         "<text id='b_text'>Two</text></language>");
        // Opening a QFile for writing doesn't create folders, so this must precede the writes into
        // lan.
        QDir(folder_.path()).mkdir("lan");
        Write("lan/xx.xml", "<language name='Xish'><text id='a_text'>Uno</text></language>");
        Write("lan/bad.xml", "<language name='Bad'><text id='a_text'>Un");
    }
    // The resource manager is one instance shared with the other tests, so the language is loaded
    // again afterwards. The ResourceFolder local to the test body is already destroyed by then.
    void TearDown() override { CResourceManager::Instance().LoadLanguage(); }

    // Returns void because ASSERT needs that; a failure leaves only this function. The file is
    // closed on return, so its content is on disk before anything reads it.
    void Write(const QString& name, const QByteArray& content) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder_;
};

TEST_F(LanguageGapsTest, AMissingTextIsEnglishAndABrokenFileLeavesEnglish) {
    ResourceFolder use(folder_.path());
    CResourceManager& resources = CResourceManager::Instance();
    // English comes first although its file lies outside lan, and "bad" is listed although it
    // can't be parsed.
    EXPECT_EQ(resources.AvailableLanguages(), (QStringList{"en", "bad", "xx"}));
    ASSERT_TRUE(resources.LoadLanguageTexts("xx"));
    EXPECT_EQ(resources.LanguageCode(), "xx");
    EXPECT_EQ(resources.LanguageName(), "Xish");
    EXPECT_EQ(resources.GetText("a_text"), "Uno");
    EXPECT_EQ(resources.GetText("b_text"), "Two") << "English fills the gap";

    // Loaded while "xx" is active, so this shows that a failed load goes back to English, keeping
    // neither "Uno" nor the partial "Un".
    EXPECT_FALSE(resources.LoadLanguageTexts("bad"));
    EXPECT_EQ(resources.LanguageCode(), "en");
    EXPECT_EQ(resources.GetText("a_text"), "One");
    // Seen from the lan folder this names lan.xml, which does exist, so the refusal can't come
    // from a missing file.
    EXPECT_FALSE(resources.LoadLanguageTexts("../lan"));
    EXPECT_EQ(resources.GetText("a_text"), "One");
}

// Qt's own dialogs follow: the file dialog's buttons come from Debian's Qt translations.
TEST(QtTranslationTest, TheFileDialogsButtonsSpeakTheLanguage) {
    // English comes last, so the loop ends with English in use.
    for (const auto& [code, accept, cancel] :
         {std::tuple{"de", "Speichern", "Abbrechen"}, std::tuple{"en", "Save", "Cancel"}}) {
        EXPECT_EQ(UseLanguage(code), code);
        QFileDialog dialog;
        SetUpFileDialog(dialog, {true, QDir::tempPath(), "Profile (*.pro)", "pro"});
        auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        const auto shown = [&](QDialogButtonBox::StandardButton which) {
            QPushButton* button = box->button(which);
            // Button texts carry an "&" for the keyboard shortcut, whose place varies by language.
            // A missing button gives an empty text and so fails the comparison instead of
            // crashing.
            return button ? button->text().remove(QLatin1Char('&')) : QString();
        };
        EXPECT_EQ(shown(QDialogButtonBox::Save), accept) << code;
        EXPECT_EQ(shown(QDialogButtonBox::Cancel), cancel) << code;
    }
}

} // namespace
} // namespace mirab::ui::test
