/*
 * Keeps each item's raw text and language flag in the item's own data and derives the displayed
 * text from them, so the list can be redrawn when the language changes. The selection is mirrored
 * in current_, which still holds the old index when a change arrives and so supplies the previous
 * item for "itemselect". User picks come in through the activated signal, while selections from
 * code go through SelectIndex with the combo's signals blocked. Keys on the closed list pass
 * through the event filter first, which marks the selections they cause as browsing.
 */
#include "ComboUI.h"

#include "AccessibleControl.h"
#include "ResourceManager.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace mirab::ui {

namespace {

constexpr int kRawRole = Qt::UserRole;
constexpr int kResourceRole = Qt::UserRole + 1;

} // namespace

CComboUI::CComboUI(QComboBox* widget) : CControlUI(widget), combo_(widget) {
    // Items already in the widget get their shown text as raw text. Without this, ShowItem would
    // read an empty string and blank them at the first language change.
    for (int i = 0; i < combo_->count(); ++i) {
        combo_->setItemData(i, combo_->itemText(i), kRawRole);
    }
    current_ = combo_->currentIndex();
    SetAccessibleRole(combo_, QStringLiteral("combo"));
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        // Qt raises activated even when the user picks the item already selected, so the
        // comparison is what limits the notification to real changes.
        if (index == current_) {
            return;
        }
        const int previous = current_;
        // Updated before Notify, so a handler that calls GetCurSel sees the new item.
        current_ = index;
        Notify(QStringLiteral("itemselect"), static_cast<std::uintptr_t>(index), previous);
    });
    // Language texts follow the language file, whatever the combo's own flag says.
    connect(&CResourceManager::Instance(), &CResourceManager::languageChanged, this,
            [this] { RefreshTexts(); });
}

void* CComboUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Combo") ? this : CControlUI::GetInterface(name);
}

void CComboUI::SetAttribute(const QString& name, const QString& value) {
    CControlUI::SetAttribute(name, value);
    if (name.compare(QStringLiteral("resourcetext"), Qt::CaseInsensitive) != 0) {
        return;
    }
    // The base call above has already set the flag that IsResourceText returns. The new flag
    // replaces the one each item was added with.
    for (int i = 0; i < combo_->count(); ++i) {
        combo_->setItemData(i, IsResourceText(), kResourceRole);
        ShowItem(i);
    }
}

int CComboUI::AddString(const QString& text, bool resource, int height) {
    const QSignalBlocker quiet(combo_);
    combo_->addItem(text);
    const int index = combo_->count() - 1;
    combo_->setItemData(index, text, kRawRole);
    combo_->setItemData(index, resource, kResourceRole);
    if (height > 0) {
        combo_->setItemData(index, QSize(0, height), Qt::SizeHintRole);
    }
    ShowItem(index);
    // Qt selects the first item added to an empty combo by itself. Going back to current_ keeps it
    // at -1 until something is really selected.
    combo_->setCurrentIndex(current_);
    return index;
}

void CComboUI::RemoveAll() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    current_ = -1;
}

int CComboUI::GetCount() const {
    return combo_->count();
}

QString CComboUI::GetItemText(int index) const {
    return combo_->itemData(index, kRawRole).toString();
}

QString CComboUI::GetText() const {
    return current_ < 0 ? QString() : combo_->itemText(current_);
}

bool CComboUI::SelectItem(int index, bool takeFocus, bool notify) {
    return SelectIndex(current_, index, combo_->count(), takeFocus, notify, [this, index] {
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(index);
    });
}

bool CComboUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combo_ && event->type() == QEvent::FocusIn) {
        MarkFocusReason(static_cast<QFocusEvent*>(event)->reason());
    }
    if (watched != combo_ || event->type() != QEvent::KeyPress) {
        return CControlUI::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Returning false lets the combo handle the key as well.
        Notify(QStringLiteral("return"));
        return false;
    }
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                       key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    if (!moves) {
        return CControlUI::eventFilter(watched, event);
    }
    // The combo changes its item (and raises "itemselect") while it takes the key.
    browsing_ = true;
    // Calling event() directly bypasses the event filters, so this does not recurse. The selection
    // change is notified before the call returns, which is why browsing_ needs to be set only
    // around it. Returning true then keeps Qt from delivering the same key twice.
    combo_->event(event);
    browsing_ = false;
    return true;
}

// The sheet marks the focus only when the keyboard brought it (a click leaves no mark
// behind once the list is used); the focus coming back from the open list keeps its mark.
void CComboUI::MarkFocusReason(Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return;
    }
    const bool pointer = reason == Qt::MouseFocusReason;
    // Style rules that depend on a property are only evaluated again on polish. An unset property
    // reads as false, so a first focus by keyboard needs no polish.
    if (combo_->property("pointerfocus").toBool() != pointer) {
        combo_->setProperty("pointerfocus", pointer);
        combo_->style()->polish(combo_);
    }
}

void CComboUI::ShowItem(int index) {
    const QString raw = GetItemText(index);
    const bool resource = combo_->itemData(index, kResourceRole).toBool();
    combo_->setItemText(index, resource ? CResourceManager::Instance().GetText(raw) : raw);
}

void CComboUI::RefreshTexts() {
    // Renaming the current item would otherwise emit the combo's text change signals.
    const QSignalBlocker quiet(combo_);
    for (int i = 0; i < combo_->count(); ++i) {
        ShowItem(i);
    }
    CControlUI::RefreshTexts();
}

} // namespace mirab::ui
