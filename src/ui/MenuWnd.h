#pragma once

#include "WindowImplBase.h"

#include <QPoint>

#include <functional>
#include <memory>

namespace mirab::ui {

inline constexpr std::uint32_t kMenuCommandMessage = 1027;

// What a menu posts when an item is chosen.
struct MenuCommand {
    QString name; // the item's skin name, at most 255 characters
    QString userData;
    QString text;
};

// Takes ownership of the record whose address a 1027 message carries in wParam.
std::unique_ptr<MenuCommand> TakeMenuCommand(std::uintptr_t wParam);

// Where the menu goes relative to its point: bit values may be combined.
inline constexpr int kMenuAlignLeft = 2;   // the menu's left edge at the point
inline constexpr int kMenuAlignBottom = 4; // the menu's bottom edge at the point

// A pop-up menu built from a skin: every button of the skin is an item (its skin name is
// the command name, its "userdata" attribute the user data). Choosing one posts message
// 1027 to the owner with a new MenuCommand and closes the menu; clicking elsewhere just
// closes it. The owner keeps the object and deletes it.
class CMenuWnd : public WindowImplBase {
public:
    explicit CMenuWnd(QString skinFile) : skinFile_(std::move(skinFile)) {}

    QString GetWindowClassName() const override { return QStringLiteral("MenuWnd"); }
    QString GetSkinFile() override { return skinFile_; }
    void Notify(TNotifyUI& msg) override;
    bool HasFixedSize() const override { return false; }

    // Builds the menu, lets prepare fill in its items, and shows it at point (screen
    // coordinates), kept on the screen.
    bool Init(WindowImplBase* owner, const QPoint& point, int alignment,
              const std::function<void(CMenuWnd&)>& prepare = {});
    // Fits the window to its items.
    void ResizeMenu();

private:
    QString skinFile_;
    WindowImplBase* owner_ = nullptr;
};

} // namespace mirab::ui
