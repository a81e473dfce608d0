/*
 * Shows row controls as the item widgets of a QListWidget and keeps current_ in step with the
 * widget's current row. The user's moves arrive through currentRowChanged and are notified from
 * there; insertions, removals and selections made by code run with the widget's signals blocked.
 * Rows take over the list's manager when added and lose it before they are removed.
 */
#include "ListUI.h"

#include "LabelUI.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace mirab::ui {

CListUI::CListUI(QListWidget* widget) : CControlUI(widget), list_(widget) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == current_ || row < 0) {
            return;
        }
        // current_ changes before the notification, so a handler that calls GetCurSel gets the new
        // row.
        const int previous = current_;
        current_ = row;
        Notify(QStringLiteral("itemselect"), static_cast<std::uintptr_t>(row), previous);
    });
}

void* CListUI::GetInterface(const QString& name) {
    return name == QStringLiteral("List") ? this : CControlUI::GetInterface(name);
}

bool CListUI::Add(CControlUI* row) {
    return AddAt(row, GetCount());
}

bool CListUI::AddAt(CControlUI* row, int index) {
    if (!row || index < 0 || index > GetCount()) {
        return false;
    }
    QWidget* widget = row->GetWidget();
    // Equal minimum and maximum mean a fixed height, which is taken as it is. The height is read
    // only here, so it must be set before the row is added, as AddLabel does.
    const int height = widget->minimumHeight() == widget->maximumHeight()
                           ? widget->maximumHeight()
                           : widget->sizeHint().height();
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, height));
    {
        const QSignalBlocker quiet(list_);
        list_->insertItem(index, item);
    }
    row->SetManager(GetManager());
    for (CControlUI* inner : widget->findChildren<CControlUI*>()) {
        inner->SetManager(GetManager());
    }
    // The view owns the widget from here on. NameRow looks the row up by this widget, so it can
    // only run afterwards.
    list_->setItemWidget(item, widget);
    NameRow(widget);
    // The connections hold the widget and not its index, which shifts as other rows come and go.
    for (CControlUI* inner : widget->findChildren<CControlUI*>()) {
        connect(inner, &CControlUI::textShown, this, [this, widget] { NameRow(widget); });
    }
    connect(row, &CControlUI::textShown, this, [this, widget] { NameRow(widget); });
    // With row 2 selected, inserting at 2 makes it row 3; inserting at 3 leaves it at 2.
    if (current_ >= index) {
        ++current_;
    }
    return true;
}

// A screen reader reads a row as the texts its cells show, in order.
void CListUI::NameRow(QWidget* rowWidget) {
    QStringList texts;
    for (const QLabel* label : rowWidget->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && !label->isHidden()) {
            texts << label->text();
        }
    }
    // findChildren leaves out the widget itself, so a row that is a label adds its own text here.
    if (const auto* label = qobject_cast<QLabel*>(rowWidget); label && !label->text().isEmpty()) {
        texts.prepend(label->text());
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (list_->itemWidget(list_->item(i)) == rowWidget) {
            list_->item(i)->setData(Qt::AccessibleTextRole, texts.join(QStringLiteral(", ")));
            return;
        }
    }
}

CListLabelElementUI* CListUI::AddLabel(const QString& text, int height) {
    auto* row = new CListLabelElementUI;
    row->SetText(text);
    if (height > 0) {
        row->SetFixedHeight(height);
    }
    Add(row);
    return row;
}

bool CListUI::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    if (CControlUI* row = GetItemAt(index)) {
        // The view deletes the row's widget; until then it must not notify.
        for (CControlUI* inner : row->GetWidget()->findChildren<CControlUI*>()) {
            inner->SetManager(nullptr);
        }
        row->SetManager(nullptr);
    }
    {
        // Taking the current item out makes the view move to a neighbour; unblocked, that would be
        // notified as if the user had picked it.
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(index);
        // With row 3 selected, removing row 1 makes it row 2, while removing row 3 itself leaves
        // nothing selected.
        if (index == current_) {
            list_->setCurrentRow(-1);
            current_ = -1;
        } else if (index < current_) {
            --current_;
        }
    }
    return true;
}

void CListUI::RemoveAll() {
    // Going from the end, no remaining row shifts, and current_ changes only when the selected row
    // itself goes.
    while (GetCount() > 0) {
        RemoveAt(GetCount() - 1);
    }
}

int CListUI::GetCount() const {
    return list_->count();
}

CControlUI* CListUI::GetItemAt(int index) const {
    QListWidgetItem* item = list_->item(index);
    return item ? FromWidget(list_->itemWidget(item)) : nullptr;
}

int CListUI::GetItemIndex(const CControlUI* row) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemAt(i) == row) {
            return i;
        }
    }
    return -1;
}

bool CListUI::SelectItem(int index, bool takeFocus, bool notify) {
    return SelectIndex(current_, index, GetCount(), takeFocus, notify, [this, index] {
        // Without the block the currentRowChanged handler would raise "itemselect" by itself,
        // whatever notify says.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(index);
        if (index < 0) {
            list_->clearSelection();
        }
    });
}

void CListUI::EnsureVisible(int index) {
    if (QListWidgetItem* item = list_->item(index)) {
        list_->scrollToItem(item);
    }
}

void CListUI::ScrollToEnd() {
    list_->scrollToBottom();
}

} // namespace mirab::ui
