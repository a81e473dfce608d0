#pragma once

#include "FakeDriverHarness.h"
#include "Fifo.h"
#include "QtWait.h"
#include "TempDataDir.h"

#include "app/MainWnd.h"
#include "pages/PageContracts.h"
#include "ui/ContainerUI.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace mirab::app::test {

// Stand-ins for the settings pages: they count what the controller asks of them.
class FakeButtonPage : public ui::CContainerUI, public pages::IButtonPage {
public:
    void SetLinks(const pages::PageLinks& l) override { links = l; }
    void RefreshButton(int) override { ++refreshed; }
    void RefreshMacroCombo() override { ++comboRefreshed; }
    void CancelSelection() override { ++cancelled; }
    void OnButtonKeyCaptured(std::uintptr_t code) override { captured.push_back(code); }
    int iSelButton() const override { return selected; }
    pages::PageLinks links;
    std::vector<std::uintptr_t> captured;
    int selected = -1;
    int refreshed = 0;
    int comboRefreshed = 0;
    int cancelled = 0;
};

class FakeMacroPage : public ui::CContainerUI, public pages::IMacroPage {
public:
    void SetLinks(const pages::PageLinks& l) override { links = l; }
    void RebuildMacroList() override { ++rebuilt; }
    bool bModified() const override { return modified; }
    void ShowSaveFirstWarning() override {
        ++warned;
        if (onWarning) {
            onWarning();
        }
    }
    void OnRecordEvent(std::uintptr_t code, std::intptr_t flag) override {
        recorded.push_back({code, flag});
    }
    void OnActionKeyCaptured(std::uintptr_t code) override { actionKeys.push_back(code); }
    pages::PageLinks links;
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> recorded;
    std::vector<std::uintptr_t> actionKeys;
    std::function<void()> onWarning; // runs while the warning would be up
    bool modified = false;
    int rebuilt = 0;
    int warned = 0;
};

// The main window with the fake button and macro pages in its skin.
class TestMainWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    ui::CControlUI* CreateControl(const QString& name) override;
    FakeButtonPage* buttonPage = nullptr;
    FakeMacroPage* macroPage = nullptr;
    bool realPages = false; // the program's own button and macro pages instead
};

// A fresh data folder, the fake driver libraries, and the real main window over them.
class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Sets what the fakes' Open_FeatureDevice returns, then builds the main window.
    void Start(std::int32_t receiverOpen, std::int32_t cableOpen = 0);
    // The receiver reports an awake mouse with a battery level.
    void WakeMouse(int level = 8);
    // The profile reports (id 12) sent so far.
    std::vector<std::vector<std::uint8_t>> ProfileReports() const;

    ui::CControlUI* Control(const char* name) const;
    void Click(const char* name) const;

    mirab::test::TempDataDir dir;
    mirab::test::DriverLog log;
    mirab::test::FakeDrivers drivers{mirab::test::FakeDriverFolder()};
    std::unique_ptr<TestMainWnd> main;
    bool realPages = false; // what Start gives the main window
};

using mirab::test::WaitUntil;

// The visible top-level window of that class name ("MsgWnd", "DPIWnd"), or nullptr.
QWidget* TopLevel(const QString& className);
int CountTopLevels(const QString& className);
// The text of the named label inside a top-level window.
QString LabelText(QWidget* window, const char* name);

} // namespace mirab::app::test
