#include "MacroPageFixture.h"

#include "device/DeviceMessages.h"
#include "model/FactoryDefaults.h"
#include "model/Utf16.h"
#include "ui/ButtonsUI.h"
#include "ui/EditUI.h"
#include "ui/ListUI.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include <ostream>

namespace mirab::pages::test {

ui::CControlUI* MacroHostWnd::CreateControl(const QString& name) {
    if (name == QStringLiteral("WirelessMacro")) {
        page = new CWirelessMacroUI;
        return page;
    }
    if (name == QStringLiteral("WirelessButton")) {
        buttonPage = new FakeButtonPage;
        return buttonPage;
    }
    return nullptr;
}

std::intptr_t MacroHostWnd::HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam,
                                                std::intptr_t lParam, bool& handled) {
    handled = true;
    if (id == device::kAppRequestMessage && wParam == 1 && lParam == 0) {
        ++applyRequests;
    } else if (id == 1034 && flags[kRecordFlag] != 0) {
        page->OnRecordEvent(wParam, lParam);
    } else if (id == 1034 && flags[kActionKeyFlag] != 0) {
        page->OnActionKeyCaptured(wParam);
    } else if (id >= 1024) {
        ++otherMessages;
    } else {
        handled = false;
    }
    return 0;
}

void PrintTo(const Action& a, std::ostream* os) {
    *os << '{' << int(a.key) << ", " << int(a.direction) << ", " << a.delay << '}';
}

void PrintTo(const Row& r, std::ostream* os) {
    *os << '{' << r.key << ", " << r.action << ", " << r.delay << '}';
}

MacroPageTest::MacroPageTest() {
    qunsetenv("WAYLAND_DISPLAY"); // recording takes the hook, as on an X desktop
    ApplyFactoryDefaults(*settings.Lock());
    ui::CResourceManager::Instance().LoadLanguage();
    host = std::make_unique<MacroHostWnd>();
    host->Create(nullptr, QString(), ui::kDialogStyle, 0, 0, 0, 800, 572);
    page = host->page;
    if (!page) {
        ADD_FAILURE() << "the main skin has no macro page";
        return;
    }
    if (auto* tabs = dynamic_cast<ui::CTabLayoutUI*>(Control("wireless_tab_switch"))) {
        tabs->SelectItem(3);
    }
    page->SetLinks({&settings, &library, host->GetHWND(), &hook.api, &host->flags});
    page->SetMessageAsker([this](const QString&, const QString& messageId) {
        asked.push_back(messageId.toStdString());
        return answer;
    });
    page->SetFileChooser([this](bool save, const QString& folder) {
        chooserCalls.emplace_back(save, folder);
        return chosenFile;
    });
    page->SetTickSource([this] { return tick; });
    page->RebuildMacroList();
    QCoreApplication::processEvents();
}

MacroPageTest::~MacroPageTest() {
    host.reset();
    QCoreApplication::processEvents();
}

MacroRecord MacroPageTest::MacroOf(const std::u16string& name,
                                   const std::vector<Action>& actions) const {
    MacroRecord macro{};
    SetFieldText(macro.name, name);
    macro.actionCount = static_cast<std::int32_t>(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        macro.actions[i] = {actions[i].key, actions[i].direction, actions[i].delay};
    }
    return macro;
}

void MacroPageTest::Library(std::initializer_list<std::vector<Action>> macros) {
    char16_t letter = u'A';
    for (const auto& actions : macros) {
        library.Append(MacroOf(std::u16string(u"Macro ") + letter++, actions));
    }
    SaveMacroLibrary(library);
    page->RebuildMacroList();
}

ui::CControlUI* MacroPageTest::Control(const char* name) const {
    return host->GetPaintManager().FindControl(QString::fromLatin1(name));
}

void MacroPageTest::Click(const char* name) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(name)->GetWidget());
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void MacroPageTest::SelectMacro(int row) const {
    ControlAs<ui::CListUI>("wireless_macro_list")->SelectItem(row);
}

void MacroPageTest::SelectAction(int row) const {
    ControlAs<ui::CListUI>("wireless_macro_action_list")->SelectItem(row);
}

void MacroPageTest::EditAndLeave(const char* name, const QString& text) const {
    auto* edit = qobject_cast<QLineEdit*>(Control(name)->GetWidget());
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
    Notify(name, "killfocus");
}

void MacroPageTest::Notify(const char* name, const char* type) const {
    host->GetPaintManager().SendNotify(Control(name), QString::fromLatin1(type));
}

std::vector<Action> MacroPageTest::Working() const {
    std::vector<Action> actions;
    const MacroWorkingCopy& copy = page->WorkingCopy();
    for (int i = 0; i < copy.Count(); ++i) {
        actions.push_back({copy.At(i).key, copy.At(i).direction, copy.At(i).delay});
    }
    return actions;
}

std::vector<Action> MacroPageTest::Stored(int index) const {
    std::vector<Action> actions;
    const MacroRecord* macro = library.MacroAt(index);
    for (int i = 0; macro && i < macro->actionCount; ++i) {
        actions.push_back(
            {macro->actions[i].key, macro->actions[i].direction, macro->actions[i].delay});
    }
    return actions;
}

std::vector<Row> MacroPageTest::Rows() const {
    std::vector<Row> rows;
    auto* list = ControlAs<ui::CListUI>("wireless_macro_action_list");
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<ui::CContainerUI*>(list->GetItemAt(i));
        auto text = [row](const char* part) {
            return row->FindSubControl(QString::fromLatin1(part))->GetText().toStdString();
        };
        rows.push_back({text("key"), text("action"), text("delay")});
    }
    return rows;
}

std::vector<std::string> MacroPageTest::MacroNames() const {
    std::vector<std::string> names;
    auto* list = ControlAs<ui::CListUI>("wireless_macro_list");
    for (int i = 0; i < list->GetCount(); ++i) {
        names.push_back(list->GetItemAt(i)->GetText().toStdString());
    }
    return names;
}

bool MacroPageTest::Modified() const {
    const bool strip = Control("wireless_macro_savedata_tab")->IsVisible();
    const bool files = Control("wireless_macro_exportorimport_tab")->IsVisible();
    const bool listEnabled = Control("wireless_macro_list")->IsEnabled();
    EXPECT_EQ(strip, page->bModified());
    EXPECT_EQ(files, !page->bModified());
    EXPECT_EQ(listEnabled, !page->bModified());
    return page->bModified();
}

} // namespace mirab::pages::test
