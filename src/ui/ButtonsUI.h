#pragma once

#include "ControlUI.h"

class QAbstractButton;

namespace mirab::ui {

// A push button: a user's click raises "click".
class CButtonUI : public CControlUI {
    Q_OBJECT

public:
    explicit CButtonUI(QAbstractButton* widget);

    QString GetClass() const override { return QStringLiteral("ButtonUI"); }
    void* GetInterface(const QString& name) override;

protected:
    QAbstractButton* Button() const { return button_; }
    // Runs for every click of the user (never for changes made from code).
    virtual void OnUserClick();

private:
    QAbstractButton* button_;
};

// A selectable button. Options that share a group name (skin attribute "group") form a
// selection group: selecting one deselects the others silently.
class COptionUI : public CButtonUI {
    Q_OBJECT

public:
    explicit COptionUI(QAbstractButton* widget);

    QString GetClass() const override { return QStringLiteral("OptionUI"); }
    void* GetInterface(const QString& name) override;
    void SetAttribute(const QString& name, const QString& value) override;

    QString GetGroup() const { return group_; }
    void SetGroup(const QString& group) { group_ = group; }
    bool IsSelected() const { return selected_; }
    // Selecting raises "selectchanged" when notify is set and the state changes;
    // deselecting from code never raises anything.
    void Selected(bool selected, bool notify = true);

protected:
    // "click", then: a grouped option becomes selected (and stays so when it was);
    // an ungrouped one toggles. Either change raises "selectchanged".
    void OnUserClick() override;

private:
    void SetState(bool selected);

    QString group_;
    bool selected_;
};

// A check box: a user's click raises "click" and then "checkclick" with wParam 1 when
// it became checked, 0 when cleared.
class CCheckBoxUI : public CButtonUI {
    Q_OBJECT

public:
    explicit CCheckBoxUI(QAbstractButton* widget);

    QString GetClass() const override { return QStringLiteral("CheckBoxUI"); }
    void* GetInterface(const QString& name) override;

    bool GetCheck() const;
    // Raises nothing.
    void SetCheck(bool checked);

protected:
    void OnUserClick() override;
};

} // namespace mirab::ui
