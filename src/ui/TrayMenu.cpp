/*
 * Builds the desktop's tray menu from a list of items and finds the action that belongs to a
 * chosen name. A click runs no action here: it posts the item's name to the owner window, and
 * RunTrayMenuItem turns a name back into an action.
 */
#include "TrayMenu.h"

#include "MenuWnd.h"
#include "ResourceManager.h"
#include "WindowImplBase.h"

#include <QAction>
#include <QMenu>

namespace mirab::ui {

bool RunTrayMenuItem(const TrayMenuItems& items, const QString& name) {
    for (const TrayMenuItem& item : items) {
        if (item.kind != TrayMenuItemKind::Separator &&
            item.name.compare(name, Qt::CaseInsensitive) == 0) {
            // An item without an action still counts as found.
            if (item.action) {
                item.action();
            }
            return true;
        }
    }
    return false;
}

TrayMenu::TrayMenu(WindowImplBase* owner) : owner_(owner), menu_(std::make_unique<QMenu>()) {}

TrayMenu::~TrayMenu() = default;

// Built afresh each time: a panel that has the menu open reads the new layout.
void TrayMenu::Show(const TrayMenuItems& items) {
    menu_->clear();
    for (const TrayMenuItem& item : items) {
        if (item.kind == TrayMenuItemKind::Separator) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(CResourceManager::Instance().GetText(item.textId));
        action->setObjectName(item.name);
        action->setCheckable(item.kind == TrayMenuItemKind::Check);
        action->setChecked(item.checked);
        // The name is copied into the handler, so a click does not depend on the caller's list
        // still existing.
        QObject::connect(action, &QAction::triggered, menu_.get(), [this, name = item.name] {
            auto command = std::make_unique<MenuCommand>();
            command->name = name;
            // The message carries a raw pointer, so ownership of the command passes to whoever
            // handles it.
            owner_->PostMessage(kMenuCommandMessage,
                                reinterpret_cast<std::uintptr_t>(command.release()));
        });
    }
}

} // namespace mirab::ui
