/*
 * Adapters that turn Qt button clicks into the skin's notifications. Qt's clicked signal enters
 * through CButtonUI and reaches the virtual OnUserClick, where options and check boxes add their
 * own state handling. COptionUI keeps its own selected flag and forces the Qt button to follow it,
 * whereas CCheckBoxUI leaves the state in the Qt button. Changes made from code run with the
 * button's signals blocked.
 */
#include "ButtonsUI.h"

#include "AccessibleControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalBlocker>

namespace mirab::ui {

CButtonUI::CButtonUI(QAbstractButton* widget) : CControlUI(widget), button_(widget) {
    // Pressed through a screen reader, a button clicks once the reader has its answer.
    SetAccessibleRole(widget, qobject_cast<QCheckBox*>(widget) ? QStringLiteral("checkbox")
                                                               : QStringLiteral("button"));
    // setChecked does not emit clicked, so changes from code never arrive here.
    connect(widget, &QAbstractButton::clicked, this, [this] { OnUserClick(); });
}

void* CButtonUI::GetInterface(const QString& name) {
    // The pointer comes back as void*, so the caller must cast it to exactly the class it asked
    // for by name.
    return name == QStringLiteral("Button") ? this : CControlUI::GetInterface(name);
}

void CButtonUI::OnUserClick() {
    Notify(QStringLiteral("click"));
}

COptionUI::COptionUI(QAbstractButton* widget) : CButtonUI(widget), selected_(widget->isChecked()) {
    widget->setCheckable(true);
    // Qt's own exclusivity works among buttons with the same parent; groups here go by name across
    // the whole window.
    widget->setAutoExclusive(false);
}

void* COptionUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Option") ? this : CButtonUI::GetInterface(name);
}

void COptionUI::SetAttribute(const QString& name, const QString& value) {
    if (name.compare(QStringLiteral("group"), Qt::CaseInsensitive) == 0) {
        group_ = value;
        // One of a group is a radio button to a screen reader, unless the skin says more.
        if (!GetWidget()->property("accessiblerole").isValid()) {
            SetAccessibleRole(GetWidget(), QStringLiteral("radio"));
        }
        return;
    }
    CButtonUI::SetAttribute(name, value);
}

void COptionUI::SetState(bool selected) {
    selected_ = selected;
    const QSignalBlocker quiet(Button());
    Button()->setChecked(selected);
    // Deselecting stops here, so the recursive call below goes only one level deep.
    if (!selected || group_.isEmpty()) {
        return;
    }
    for (QAbstractButton* other : Button()->window()->findChildren<QAbstractButton*>()) {
        auto* option = dynamic_cast<COptionUI*>(FromWidget(other));
        if (option && option != this && option->group_ == group_ && option->selected_) {
            option->SetState(false);
        }
    }
}

void COptionUI::Selected(bool selected, bool notify) {
    if (selected == selected_) {
        return;
    }
    SetState(selected);
    if (selected && notify) {
        Notify(QStringLiteral("selectchanged"));
    }
}

void COptionUI::OnUserClick() {
    const bool wanted = group_.isEmpty() ? !selected_ : true;
    // Qt has already toggled the button; the state is ours to decide.
    {
        // For an unselected, ungrouped option Qt has just checked the button; this unchecks it
        // again, so "click" handlers still see the old state, and SetState(true) follows.
        const QSignalBlocker quiet(Button());
        Button()->setChecked(selected_);
    }
    Notify(QStringLiteral("click"));
    // Compared after "click", since a handler may have changed the selection itself; if it already
    // matches, "selectchanged" is not raised again here.
    if (wanted != selected_) {
        SetState(wanted);
        Notify(QStringLiteral("selectchanged"));
    }
}

CCheckBoxUI::CCheckBoxUI(QAbstractButton* widget) : CButtonUI(widget) {
    widget->setCheckable(true);
}

void* CCheckBoxUI::GetInterface(const QString& name) {
    return name == QStringLiteral("CheckBox") ? this : CButtonUI::GetInterface(name);
}

bool CCheckBoxUI::GetCheck() const {
    return Button()->isChecked();
}

void CCheckBoxUI::SetCheck(bool checked) {
    const QSignalBlocker quiet(Button());
    Button()->setChecked(checked);
}

void CCheckBoxUI::OnUserClick() {
    CButtonUI::OnUserClick();
    // Read after "click" has run, so a SetCheck made by its handler is what gets reported.
    Notify(QStringLiteral("checkclick"), GetCheck() ? 1 : 0);
}

} // namespace mirab::ui
