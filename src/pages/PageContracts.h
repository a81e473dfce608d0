#pragma once

#include "HookApi.h"

#include "device/SharedSettings.h"
#include "model/MacroLibrary.h"
#include "platform/WindowHandle.h"

namespace mirab::pages {

// What every settings page is given before it is first shown: the settings it edits in
// place, the main window it posts apply requests to and hands to the input hook, and the
// hook with its routing bytes (both owned by the main window).
struct PageLinks {
    device::SharedSettings* settings = nullptr;
    MacroLibrary* macroLibrary = nullptr;
    platform::WindowHandle* mainWindow = nullptr;
    const HookApi* hookApi = nullptr;
    HookCaptureFlags* captureFlags = nullptr;
};

// The operations the page controller calls on the four pages; each page control
// implements the one of its kind. A skin without the page simply has none.
class IButtonPage {
public:
    virtual void SetLinks(const PageLinks& links) = 0;
    virtual void RefreshButton(int index) = 0;
    virtual void RefreshMacroCombo() = 0;
    virtual void CancelSelection() = 0;
    // A key the input hook caught while the button-key flag is set (message 1034).
    virtual void OnButtonKeyCaptured(std::uintptr_t code) = 0;
    // The button being edited, -1 when none.
    virtual int iSelButton() const = 0;

protected:
    ~IButtonPage() = default;
};

class IDpiPage {
public:
    virtual void SetLinks(const PageLinks& links) = 0;
    virtual void RefreshDpiPage() = 0;
    virtual void ShowCurrentDpiLevel(int level) = 0;

protected:
    ~IDpiPage() = default;
};

class ILightPage {
public:
    virtual void SetLinks(const PageLinks& links) = 0;
    virtual void RefreshLighting() = 0;
    // The mouse chose lighting mode 0..8 by itself: show it, send nothing.
    virtual void ShowLightingMode(int mode) = 0;

protected:
    ~ILightPage() = default;
};

class IMacroPage {
public:
    virtual void SetLinks(const PageLinks& links) = 0;
    virtual void RebuildMacroList() = 0;
    virtual bool bModified() const = 0;
    virtual void ShowSaveFirstWarning() = 0;
    // Message 1034 while the recording flag is set: wParam and lParam of the event.
    virtual void OnRecordEvent(std::uintptr_t code, std::intptr_t flag) = 0;
    // Message 1034 while the action-key flag is set.
    virtual void OnActionKeyCaptured(std::uintptr_t code) = 0;
    // The page goes out of sight (another page, the window hidden or minimised): nothing
    // typed into it may be lost, and nothing may be recorded any more.
    virtual void OnPageHiding() = 0;

protected:
    ~IMacroPage() = default;
};

} // namespace mirab::pages
