#pragma once

#include "FakeHook.h"
#include "QtWait.h"
#include "TempDataDir.h"

#include "device/SharedSettings.h"
#include "model/MacroLibrary.h"
#include "pages/PageContracts.h"
#include "pages/WirelessMacroUI.h"
#include "ui/ContainerUI.h"
#include "ui/WindowImplBase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace mirab::pages::test {

// Stands in for the button page: counts what the macro page asks of it.
class FakeButtonPage : public ui::CContainerUI, public IButtonPage {
public:
    void SetLinks(const PageLinks&) override {}
    void RefreshButton(int) override { ++buttonsRefreshed; }
    void RefreshMacroCombo() override { ++comboRefreshed; }
    void CancelSelection() override {}
    void OnButtonKeyCaptured(std::uintptr_t) override {}
    int iSelButton() const override { return -1; }
    int buttonsRefreshed = 0;
    int comboRefreshed = 0;
};

// The main skin with the real macro page and a fake button page; it takes message 1333
// and routes 1034 to the page by the capture flags, as the main window does.
class MacroHostWnd : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("MacroHost"); }
    QString GetSkinFile() override { return QStringLiteral("main.xml"); }
    ui::CControlUI* CreateControl(const QString& name) override;
    std::intptr_t HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam,
                                      bool& handled) override;

    CWirelessMacroUI* page = nullptr;
    FakeButtonPage* buttonPage = nullptr;
    HookCaptureFlags flags{};
    int applyRequests = 0; // 1333 (1, 0)
    int otherMessages = 0;
};

struct Action {
    std::uint8_t key;
    std::uint8_t direction;
    std::uint16_t delay;
    bool operator==(const Action&) const = default;
};
using mirab::test::WaitUntil;

void PrintTo(const Action& a, std::ostream* os);

// One row of the action list as shown.
struct Row {
    std::string key;
    std::string action;
    std::string delay;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os);

class MacroPageTest : public ::testing::Test {
protected:
    MacroPageTest();
    ~MacroPageTest() override;

    // Library entries with these actions each, saved; then the page shows the library.
    void Library(std::initializer_list<std::vector<Action>> macros);
    MacroRecord MacroOf(const std::u16string& name, const std::vector<Action>& actions) const;

    ui::CControlUI* Control(const char* name) const;
    template <typename T> T* ControlAs(const char* name) const {
        return dynamic_cast<T*>(Control(name));
    }
    // As the user does it: through the Qt widget.
    void Click(const char* name) const;
    void SelectMacro(int row) const;
    void SelectAction(int row) const;
    // Types text into an edit and leaves it (its "killfocus").
    void EditAndLeave(const char* name, const QString& text) const;
    void Notify(const char* name, const char* type) const;

    std::vector<Action> Working() const;
    std::vector<Action> Stored(int index) const;
    std::vector<Row> Rows() const;
    std::vector<std::string> MacroNames() const;
    bool Modified() const;

    mirab::test::TempDataDir dir;
    FakeHook hook;
    MacroLibrary library;
    device::SharedSettings settings;
    std::unique_ptr<MacroHostWnd> host;
    CWirelessMacroUI* page = nullptr;
    std::vector<std::string> asked; // message ids of the message windows shown
    int answer = 1;
    std::vector<std::pair<bool, QString>> chooserCalls; // (save, folder)
    QString chosenFile;
    std::uint32_t tick = 100000;
};

} // namespace mirab::pages::test
