#include "MacroPageFixture.h"

#include "model/DataPaths.h"
#include "model/MacroFile.h"
#include "model/Utf16.h"
#include "ui/FileDialog.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QSortFilterProxyModel>

#include <cstring>
#include <filesystem>

namespace mirab::pages::test {
namespace {

using mirab::test::ReadAll;
using mirab::test::WriteAll;

const std::vector<Action> kTap{{0x04, 1, 120}, {0x04, 2, 0}};

class MacroFilesTest : public MacroPageTest {
protected:
    std::filesystem::path File(const char* name) const { return dir.Root() / name; }
    void Choose(const std::filesystem::path& file) { chosenFile = QString::fromStdString(file); }
    void ImportFile(const std::filesystem::path& file) {
        Choose(file);
        Click("wireless_macro_import_btn");
    }
};

TEST_F(MacroFilesTest, ExportThenImportAddsAByteEqualCopyNamedWithASuffix) {
    library.Append(MacroOf(u"Combo", kTap)).actions[30] = {0x77, 9, 0x1234}; // past the count
    SaveMacroLibrary(library);
    page->RebuildMacroList();
    SelectMacro(0);
    Choose(File("combo.macro"));
    Click("wireless_macro_export_btn");
    ASSERT_EQ(chooserCalls.size(), 1u);
    EXPECT_TRUE(chooserCalls[0].first);
    // At home (no file chosen in a dialog yet), under the macro's name.
    EXPECT_EQ(chooserCalls[0].second, QDir::home().filePath(QStringLiteral("Combo.macro")));
    const std::string exported = ReadAll(File("combo.macro"));
    ASSERT_EQ(exported.size(), sizeof(MacroRecord));
    EXPECT_EQ(std::memcmp(exported.data(), library.MacroAt(0), sizeof(MacroRecord)), 0);

    ImportFile(File("combo.macro"));
    EXPECT_FALSE(chooserCalls.back().first);
    ASSERT_EQ(library.Count(), 2);
    const MacroRecord& copy = *library.MacroAt(1);
    EXPECT_EQ(FieldText(copy.name), u"Combo_1");
    EXPECT_EQ(std::memcmp(&copy.repeatCount, exported.data() + offsetof(MacroRecord, repeatCount),
                          sizeof(MacroRecord) - offsetof(MacroRecord, repeatCount)),
              0);
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Combo", "Combo_1"}));
    EXPECT_EQ(page->pCurMacro(), &copy);
    EXPECT_EQ(Working(), kTap);
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 2 * sizeof(MacroRecord));
    EXPECT_EQ(host->buttonPage->comboRefreshed, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->applyRequests, 0); // a new macro is on no button
}

TEST_F(MacroFilesTest, ANameThatDiffersOnlyInCaseGetsTheSuffixToo) {
    Library({{}});
    MacroRecord file = MacroOf(u"MACRO a", kTap);
    ASSERT_TRUE(WriteMacroFile(File("a.MACRO"), file));
    ImportFile(File("a.MACRO"));
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(FieldText(library.MacroAt(1)->name), u"MACRO a_1");
}

TEST_F(MacroFilesTest, HostileFilesAreRefusedOrMadeSafe) {
    Library({kTap});
    WriteAll(File("short.macro"), std::string(239, '\x01'));
    WriteAll(File("long.macro"), std::string(241, '\x01'));
    struct Refused {
        std::filesystem::path file;
        const char* message;
    };
    for (const Refused& r : {Refused{File("short.macro"), "macro_invalid_text"},
                             Refused{File("long.macro"), "macro_invalid_text"},
                             Refused{File("missing.macro"), "macro_unreadable_text"}}) {
        asked.clear();
        ImportFile(r.file);
        EXPECT_EQ(asked, std::vector<std::string>{r.message}) << r.file;
        EXPECT_EQ(library.Count(), 1) << r.file;
    }
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), sizeof(MacroRecord));

    // The right size with a count far out and no NUL in the name.
    MacroRecord hostile = MacroOf(u"", kTap);
    hostile.actionCount = 5000;
    std::fill(std::begin(hostile.name), std::end(hostile.name), u'Z');
    ASSERT_TRUE(WriteMacroFile(File("hostile.macro"), hostile));
    asked.clear();
    ImportFile(File("hostile.macro"));
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.MacroAt(1)->actionCount, kMaxMacroActions);
    EXPECT_EQ(FieldText(library.MacroAt(1)->name), std::u16string(23, u'Z'));
    EXPECT_EQ(page->iActionCount(), kMaxMacroActions);
    EXPECT_EQ(Rows().size(), 46u);
}

TEST_F(MacroFilesTest, AFailedWriteIsReportedAndCancelledDialogsChangeNothing) {
    Library({kTap});
    SelectMacro(0);
    Choose(dir.Root() / "no-such-folder" / "x.macro");
    Click("wireless_macro_export_btn");
    EXPECT_EQ(asked, std::vector<std::string>{"macro_write_failed_text"});

    asked.clear();
    chosenFile.clear();
    Click("wireless_macro_export_btn");
    Click("wireless_macro_import_btn");
    EXPECT_EQ(chooserCalls.size(), 3u);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(library.Count(), 1);
}

TEST_F(MacroFilesTest, ExportWithNoMacroSelectedAsksForNoFile) {
    Library({kTap});
    Click("wireless_macro_export_btn");
    EXPECT_TRUE(chooserCalls.empty());
}

// The real dialog: its one filter lists the extension in any letter case, and a name
// typed without one gets ".macro".
TEST(MacroFileDialog, ListsUpperCaseExtensionsAndAddsTheSuffix) {
    mirab::test::TempDataDir dir;
    for (const char* name : {"a.macro", "B.MACRO", "c.txt", "d.Macro"}) {
        WriteAll(dir.Root() / name, "x");
    }
    const QString folder = QString::fromStdString(dir.Root().string());
    ui::FileDialogOptions options{
        false, folder, QStringLiteral("Macro file (*.macro *.MACRO)"), QStringLiteral("macro")};
    QFileDialog open;
    ui::SetUpFileDialog(open, options);
    open.show();
    auto* view = open.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    QStringList shown;
    ASSERT_TRUE(mirab::test::WaitUntil([&] {
        shown.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            shown << view->model()->index(row, 0, root).data().toString();
        }
        return shown.size() >= 3;
    }));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"B.MACRO", "a.macro", "d.Macro"})); // never c.txt

    QFileDialog save;
    options.save = true;
    ui::SetUpFileDialog(save, options);
    save.selectFile(QStringLiteral("mine"));
    EXPECT_TRUE(save.selectedFiles().constFirst().endsWith(QStringLiteral("/mine.macro")));
}

} // namespace
} // namespace mirab::pages::test
