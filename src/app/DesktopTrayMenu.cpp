#include "DesktopTrayMenu.h"

#include "ui/MenuWnd.h"
#include "ui/WindowImplBase.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace mirab::app {

namespace {

// Radio items belong together while their names differ only in the number at the end.
QString GroupOf(const TrayMenuItem& item) {
    if (item.kind != TrayMenuItem::Kind::kRadio) {
        return {};
    }
    QString name = item.name;
    while (!name.isEmpty() && name.back().isDigit()) {
        name.chop(1);
    }
    return name;
}

} // namespace

DesktopTrayMenu::DesktopTrayMenu(ui::WindowImplBase* owner)
    : owner_(owner), menu_(std::make_unique<QMenu>()) {}

DesktopTrayMenu::~DesktopTrayMenu() = default;

void DesktopTrayMenu::OnAboutToShow(std::function<void()> refresh) {
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), std::move(refresh));
}

// Built afresh each time: a panel that has the menu open reads the new layout.
void DesktopTrayMenu::Show(const std::vector<TrayMenuItem>& items) {
    menu_->clear();
    for (QActionGroup* group : menu_->findChildren<QActionGroup*>()) {
        delete group;
    }
    QString lastGroup;
    QActionGroup* group = nullptr;
    for (const TrayMenuItem& item : items) {
        const QString itemGroup = GroupOf(item);
        if (itemGroup != lastGroup && !menu_->isEmpty()) {
            menu_->addSeparator();
        }
        if (itemGroup != lastGroup) {
            group = itemGroup.isEmpty() ? nullptr : new QActionGroup(menu_.get());
        }
        lastGroup = itemGroup;
        QAction* action = menu_->addAction(item.text);
        action->setObjectName(item.name);
        action->setCheckable(item.kind != TrayMenuItem::Kind::kCommand);
        action->setChecked(item.checked);
        if (group) {
            group->addAction(action);
        }
        QObject::connect(action, &QAction::triggered, menu_.get(), [this, name = item.name] {
            auto command = std::make_unique<ui::MenuCommand>();
            command->name = name;
            owner_->PostMessage(ui::kMenuCommandMessage,
                                reinterpret_cast<std::uintptr_t>(command.release()));
        });
    }
}

} // namespace mirab::app
