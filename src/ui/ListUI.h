#pragma once

#include "ControlUI.h"

class QListWidget;

namespace mirab::ui {

class CListLabelElementUI;

// A scrolling list of rows; a row is any control (a label row, or a container built from
// an item template). A change of the selected row raises "itemselect" with wParam = the
// new row and lParam = the previous one: when the user picks another row, and when code
// selects another row with notification. The list owns its rows.
class CListUI : public CControlUI {
    Q_OBJECT

public:
    explicit CListUI(QListWidget* widget);

    QString GetClass() const override { return QStringLiteral("ListUI"); }
    void* GetInterface(const QString& name) override;

    bool Add(CControlUI* row);
    bool AddAt(CControlUI* row, int index);
    // A label row with that text and fixed height (0 keeps its natural height).
    CListLabelElementUI* AddLabel(const QString& text, int height = 0);
    // Removing rows changes the selection silently.
    bool RemoveAt(int index);
    void RemoveAll();
    int GetCount() const;
    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(const CControlUI* row) const;

    int GetCurSel() const { return current_; }
    // Selecting the current row does nothing; -1 clears the selection and raises nothing;
    // an index out of range is refused with false.
    bool SelectItem(int index, bool takeFocus = false, bool notify = true);
    void EnsureVisible(int index);
    void ScrollToEnd();

private:
    void NameRow(QWidget* rowWidget);
    QListWidget* list_;
    int current_ = -1;
};

} // namespace mirab::ui
