#pragma once

#include "ControlUI.h"

class QLineEdit;

namespace mirab::ui {

// One line of editable text. "textchanged" is raised only by the user's typing; gaining
// and losing the keyboard focus raise "setfocus" and "killfocus", Enter raises "return"
// (the user is done with the text, as when leaving it).
class CEditUI : public CControlUI {
    Q_OBJECT

public:
    explicit CEditUI(QLineEdit* widget);

    QString GetClass() const override { return QStringLiteral("EditUI"); }
    void* GetInterface(const QString& name) override;

    QString GetText() const override;
    // Raises nothing.
    void SetText(const QString& text) override;
    void SetMaxChar(int count);
    void SetReadOnly(bool readOnly);

protected:
    void ShowText(const QString&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

} // namespace mirab::ui
