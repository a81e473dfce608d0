#pragma once

#include "FakeHook.h"

#include "device/SharedSettings.h"
#include "model/MacroLibrary.h"
#include "pages/WirelessButtonUI.h"
#include "platform/WindowHandle.h"
#include "ui/WindowImplBase.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirab::pages::test {

// A window whose skin holds the button page, made by the same factory call as in the
// main window.
class HostWnd : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("ButtonHost"); }
    QString GetSkinFile() override;
    ui::CControlUI* CreateControl(const QString& name) override;
    CWirelessButtonUI* page = nullptr;
};

// The button page in its window over factory settings, a macro library, the fake hook
// and the capture flags; what the page posts to the main window is collected.
class ButtonPageTest : public ::testing::Test {
protected:
    ButtonPageTest();
    ~ButtonPageTest() override;

    // The stored entry of button index (0-based) in the current profile.
    ButtonEntry Stored(int index);
    void Store(int index, std::uint8_t group, std::uint8_t code);
    MacroRecord& AddMacro(const std::u16string& name, std::uint8_t firstKey, int actions);

    ui::CControlUI* Control(const QString& name) const;
    ui::COptionUI* Button(int index) const;
    ui::CComboUI* Combo(const char* name) const;
    QString EditText(const char* name) const;
    // As the user does it: a click on button control index.
    void Select(int index);
    // As the user does it: the combo's item picked from its list.
    void Pick(const char* combo, int item);
    void Click(const char* name);
    void Notify(const char* control, const char* type);
    // Types text into the repeat edit and lets it lose the focus.
    void EnterRepeatCount(const QString& text);
    // The apply requests (wParam, lParam of message 1333) posted so far.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> Requests();
    // Runs f while answering the warning that it opens; returns the warning's message
    // text, empty when none opened.
    QString AnswerWarning(const std::function<void()>& f);

    device::SharedSettings settings;
    MacroLibrary macros;
    FakeHook hook;
    HookCaptureFlags flags{};
    platform::WindowHandle mainWindow; // stands for the main window's handle
    std::unique_ptr<HostWnd> host;
    CWirelessButtonUI* page = nullptr;

private:
    std::vector<platform::Message> posted_;
};

} // namespace mirab::pages::test
