/*
 * Turns the line edit's signals and focus events into named notifications, and passes text, length
 * limit and read-only state straight to the widget.
 */
#include "EditUI.h"

#include <QEvent>
#include <QLineEdit>

namespace mirab::ui {

CEditUI::CEditUI(QLineEdit* widget) : CControlUI(widget), edit_(widget) {
    // textEdited is not emitted by setText, unlike textChanged, so SetText raises nothing.
    connect(widget, &QLineEdit::textEdited, this,
            [this] { Notify(QStringLiteral("textchanged")); });
    connect(widget, &QLineEdit::returnPressed, this, [this] { Notify(QStringLiteral("return")); });
}

void* CEditUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Edit") ? this : CControlUI::GetInterface(name);
}

QString CEditUI::GetText() const {
    return edit_->text();
}

void CEditUI::SetText(const QString& text) {
    edit_->setText(text);
}

void CEditUI::SetMaxChar(int count) {
    edit_->setMaxLength(count);
}

void CEditUI::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

// A filter sees the event before its target, so the notification goes out before the line edit
// handles the focus change.
bool CEditUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusIn) {
        Notify(QStringLiteral("setfocus"));
    } else if (watched == edit_ && event->type() == QEvent::FocusOut) {
        Notify(QStringLiteral("killfocus"));
    }
    return CControlUI::eventFilter(watched, event);
}

} // namespace mirab::ui
