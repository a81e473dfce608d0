#pragma once

#include "ControlUI.h"

class QComboBox;

namespace mirab::ui {

// A drop-down list of text items. A change of the selected item raises "itemselect" with
// wParam = the new item and lParam = the previous one (-1 for none): when the user picks
// a different item, and when code selects a different item with notification. Enter on
// the closed list raises "return".
class CComboUI : public CControlUI {
    Q_OBJECT

public:
    explicit CComboUI(QComboBox* widget);

    QString GetClass() const override { return QStringLiteral("ComboUI"); }
    void* GetInterface(const QString& name) override;
    // "resourcetext" also marks the items of the skin as language text ids.
    void SetAttribute(const QString& name, const QString& value) override;

    // Appends an item; resource: text is a language text id. Returns its index.
    int AddString(const QString& text, bool resource = false, int height = 0);
    // Removes every item and clears the selection; raises nothing.
    void RemoveAll();
    int GetCount() const;
    int GetCurSel() const { return current_; }
    // The item's text as given (an id for resource items).
    QString GetItemText(int index) const;
    // The shown text of the selected item; empty when none.
    QString GetText() const override;

    // Selecting the current item does nothing; -1 clears the selection and raises nothing;
    // an index out of range is refused with false.
    bool SelectItem(int index, bool takeFocus = false, bool notify = true);
    // While "itemselect" is raised: the user is only passing over the item, with the arrow
    // keys on the closed list, not choosing it from the open one.
    bool IsBrowsing() const { return browsing_; }

protected:
    void ShowText(const QString&) override {}
    void RefreshTexts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowItem(int index);
    void MarkFocusReason(Qt::FocusReason reason);

    QComboBox* combo_;
    int current_;
    bool browsing_ = false;
};

} // namespace mirab::ui
