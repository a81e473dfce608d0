/*
 * Arranges controls in Qt layouts and keeps no child list of its own: the layout is the list, and
 * counting or indexing walks it and skips whatever wraps no control. Adding hands the container's
 * manager to the child so that its notifications have somewhere to go. Removal goes through
 * DiscardControl, which cuts that link first and deletes the widget later. The tab variant uses a
 * stacked widget and tracks the shown page itself, because it also allows none.
 */
#include "ContainerUI.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace mirab::ui {

namespace {

QWidget* NewBox(QBoxLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return widget;
}

// Widgets passed in from outside may have no layout yet, so one is created on first use, without
// margins or spacing.
QLayout* EnsureLayout(QWidget* widget) {
    if (!widget->layout()) {
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    return widget->layout();
}

} // namespace

void DiscardControl(CControlUI* control) {
    QWidget* widget = control->GetWidget();
    // The search is recursive, so controls nested at any depth lose their manager too. After that
    // neither Notify nor the control's destructor calls it.
    for (CControlUI* inner : widget->findChildren<CControlUI*>()) {
        inner->SetManager(nullptr);
    }
    control->SetManager(nullptr);
    widget->hide();
    // Losing its parent also takes the widget out of the layout immediately, which RemoveAll
    // depends on to reach the next control.
    widget->setParent(nullptr);
    widget->deleteLater();
}

CContainerUI::CContainerUI() : CControlUI(NewBox(new QVBoxLayout)) {}

CContainerUI::CContainerUI(QWidget* widget) : CControlUI(widget) {}

CHorizontalLayoutUI::CHorizontalLayoutUI() : CContainerUI(NewBox(new QHBoxLayout)) {}

void* CContainerUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Container") ? this : CControlUI::GetInterface(name);
}

bool CContainerUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
    if (!control || control == this) {
        return false;
    }
    QLayout* layout = EnsureLayout(GetWidget());
    control->SetManager(GetManager());
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // The position is clamped: -3 inserts at the front, and a value past the end appends.
        box->insertWidget(qBound(0, index, box->count()), control->GetWidget());
    } else {
        layout->addWidget(control->GetWidget());
    }
    // SetVisible(true) has no effect on a widget without a parent, so a newly made control is
    // first shown here.
    control->GetWidget()->show();
    return true;
}

bool CContainerUI::Remove(CControlUI* control) {
    // Only direct children qualify; a control nested in an inner container is refused with false.
    if (!control || control->GetWidget()->parentWidget() != GetWidget()) {
        return false;
    }
    DiscardControl(control);
    return true;
}

void CContainerUI::RemoveAll() {
    while (CControlUI* control = GetItemAt(0)) {
        DiscardControl(control);
    }
}

int CContainerUI::GetCount() const {
    int count = 0;
    while (GetItemAt(count)) {
        ++count;
    }
    return count;
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    QLayout* layout = GetWidget()->layout();
    if (!layout || index < 0) {
        return nullptr;
    }
    int seen = 0;
    for (int i = 0; i < layout->count(); ++i) {
        CControlUI* control = FromWidget(layout->itemAt(i)->widget());
        // The index counts controls, not layout items. With a spacer, control A and control B in
        // the layout, index 1 gives B, since the spacer does not advance seen.
        if (control && seen++ == index) {
            return control;
        }
    }
    return nullptr;
}

CControlUI* CContainerUI::FindSubControl(const QString& name) const {
    for (QWidget* widget : GetWidget()->findChildren<QWidget*>(name)) {
        if (CControlUI* control = FromWidget(widget)) {
            return control;
        }
    }
    return nullptr;
}

CTabLayoutUI::CTabLayoutUI(QStackedWidget* widget)
    : CControlUI(widget), stack_(widget), current_(widget->currentIndex()) {}

void* CTabLayoutUI::GetInterface(const QString& name) {
    return name == QStringLiteral("TabLayout") ? this : CControlUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* page) {
    if (!page) {
        return false;
    }
    page->SetManager(GetManager());
    stack_->addWidget(page->GetWidget());
    if (current_ < 0) {
        // Qt makes the first page of an empty stack current by itself, so current_ moves from -1
        // to 0 here.
        current_ = stack_->currentIndex();
    }
    return true;
}

int CTabLayoutUI::GetCount() const {
    return stack_->count();
}

CControlUI* CTabLayoutUI::GetItemAt(int index) const {
    return FromWidget(stack_->widget(index));
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < -1 || index >= stack_->count()) {
        return false;
    }
    if (index == -1) {
        // A stacked widget with pages has no state for "none", so its current page is hidden and
        // only current_ records -1.
        if (QWidget* page = stack_->currentWidget()) {
            page->hide();
        }
    } else {
        stack_->setCurrentIndex(index);
        // If that same page is selected again, setCurrentIndex sees no change and does nothing, so
        // the page must be shown explicitly.
        stack_->widget(index)->show();
    }
    current_ = index;
    return true;
}

} // namespace mirab::ui
