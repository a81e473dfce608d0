#pragma once

#include "ControlUI.h"

class QStackedWidget;

namespace mirab::ui {

// A control holding other controls in a layout. Children are owned by the container.
class CContainerUI : public CControlUI {
    Q_OBJECT

public:
    // A new, empty container with a vertical layout.
    CContainerUI();
    explicit CContainerUI(QWidget* widget);

    QString GetClass() const override { return QStringLiteral("ContainerUI"); }
    void* GetInterface(const QString& name) override;

    bool Add(CControlUI* control);
    bool AddAt(CControlUI* control, int index);
    // Takes the control out at once; its widget is deleted when the event loop next runs,
    // so a control may remove itself from inside its own notification.
    bool Remove(CControlUI* control);
    void RemoveAll();
    int GetCount() const;
    CControlUI* GetItemAt(int index) const;
    // The first control of that name inside this container.
    CControlUI* FindSubControl(const QString& name) const;
};

class CVerticalLayoutUI : public CContainerUI {
    Q_OBJECT

public:
    using CContainerUI::CContainerUI;
    QString GetClass() const override { return QStringLiteral("VerticalLayoutUI"); }
};

class CHorizontalLayoutUI : public CContainerUI {
    Q_OBJECT

public:
    CHorizontalLayoutUI();
    explicit CHorizontalLayoutUI(QWidget* widget) : CContainerUI(widget) {}
    QString GetClass() const override { return QStringLiteral("HorizontalLayoutUI"); }
};

// Pages of which one (or none) is shown.
class CTabLayoutUI : public CControlUI {
    Q_OBJECT

public:
    explicit CTabLayoutUI(QStackedWidget* widget);

    QString GetClass() const override { return QStringLiteral("TabLayoutUI"); }
    void* GetInterface(const QString& name) override;

    bool Add(CControlUI* page);
    int GetCount() const;
    CControlUI* GetItemAt(int index) const;
    // Shows page index; -1 shows none. Raises nothing. false for an index out of range.
    bool SelectItem(int index);
    int GetCurSel() const { return current_; }

private:
    QStackedWidget* stack_;
    int current_;
};

// Detaches a control's widget from its parent and deletes it later; its controls stop
// notifying at once.
void DiscardControl(CControlUI* control);

} // namespace mirab::ui
