#include "AccessibleControl.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace mirab::ui {

namespace {

constexpr const char* kValueProperty = "accessiblevalue";

QAccessible::Role RoleNamed(const QString& name) {
    static const QHash<QString, QAccessible::Role> roles = {
        {QStringLiteral("pagetablist"), QAccessible::PageTabList},
        {QStringLiteral("pagetab"), QAccessible::PageTab},
        {QStringLiteral("radiogroup"), QAccessible::Grouping},
        {QStringLiteral("radio"), QAccessible::RadioButton},
        {QStringLiteral("swatch"), QAccessible::Button},
        {QStringLiteral("alert"), QAccessible::AlertMessage},
        {QStringLiteral("button"), QAccessible::Button},
        {QStringLiteral("checkbox"), QAccessible::CheckBox},
        {QStringLiteral("combo"), QAccessible::ComboBox},
        {QStringLiteral("colorchooser"), QAccessible::ColorChooser},
    };
    return roles.value(name, QAccessible::NoRole);
}

// A widget in a role of the skin's. A button keeps its press, its checked state and its
// text as the name when the skin gives none; a combo box is named by its caption and
// has its current item as the value.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && Combo()) {
            return Combo()->currentText();
        }
        if (t == QAccessible::Value) {
            return widget()->property(kValueProperty).toString();
        }
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty() && Button()) {
            value = Button()->text();
        } else if (t == QAccessible::Name && value.isEmpty() && Label()) {
            value = Label()->text(); // a banner or a notice says what it shows
        }
        return value;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const QAbstractButton* button = Button(); button && button->isCheckable()) {
            s.checkable = true;
            s.checked = button->isChecked();
            s.selectable = role() == QAccessible::PageTab;
            s.selected = s.selectable && button->isChecked();
        }
        if (Combo()) {
            s.expandable = true;
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled() && (Button() || Combo())) {
            names.prepend(Combo() ? showMenuAction() : pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) {
            return;
        }
        // Later, from the event loop: a click that opens a modal window would hold the
        // answer to the screen reader until that window closes.
        if (name == pressAction() && Button()) {
            QMetaObject::invokeMethod(Button(), &QAbstractButton::click, Qt::QueuedConnection);
        } else if (name == showMenuAction() && Combo()) {
            QMetaObject::invokeMethod(Combo(), &QComboBox::showPopup, Qt::QueuedConnection);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget()); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(widget()); }
    QLabel* Label() const { return qobject_cast<QLabel*>(widget()); }
};

} // namespace

void SetAccessibleValue(QWidget* widget, const QString& value) {
    if (widget->property(kValueProperty).toString() == value) {
        return;
    }
    widget->setProperty(kValueProperty, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

bool SetAccessibleRole(QWidget* widget, const QString& role) {
    const QAccessible::Role accessibleRole = RoleNamed(role);
    if (accessibleRole == QAccessible::NoRole) {
        return false;
    }
    // Qt may have made its own already (a text set while the skin loads announces itself);
    // ours replaces it, and goes with the widget.
    if (QAccessibleInterface* previous = QAccessible::queryAccessibleInterface(widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(previous));
    }
    QAccessible::registerAccessibleInterface(new AccessibleControl(widget, accessibleRole));
    return true;
}

} // namespace mirab::ui
