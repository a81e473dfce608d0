/*
 * Builds the accessible name and description of a control from language texts, its own shown text
 * or colour, and the text of its buddy. The buddy is looked up by name in the window on each
 * refresh, so one that appears later is found next time. Its textShown signal then triggers
 * further refreshes.
 */
#include "ControlUI.h"

#include "ResourceManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace mirab::ui {

namespace {

QString ShownTextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return widget->accessibleName();
}

QString ColourName(std::uint32_t argb) {
    // Alpha is dropped and zeros are padded: 0x80000A0B gives "#000A0B".
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void CControlUI::RefreshAccessibleName() {
    if (accessibleNameId_.isEmpty() && buddy_.isEmpty() && accessibleDescriptionId_.isEmpty()) {
        return;
    }
    const CResourceManager& texts = CResourceManager::Instance();
    if (!accessibleDescriptionId_.isEmpty()) {
        widget_->setAccessibleDescription(texts.GetText(accessibleDescriptionId_));
    }
    QWidget* buddy = buddy_.isEmpty() ? nullptr : widget_->window()->findChild<QWidget*>(buddy_);
    if (auto* caption = qobject_cast<QLabel*>(buddy)) {
        caption->setBuddy(widget_);
    }
    if (const CControlUI* captionControl = FromWidget(buddy)) {
        // This runs on every refresh; the unique connection keeps repeated calls from piling up.
        connect(captionControl, &CControlUI::textShown, this, &CControlUI::RefreshAccessibleName,
                Qt::UniqueConnection);
    }
    const QString buddyText = buddy ? ShownTextOf(buddy) : QString();
    if (accessibleNameId_.isEmpty()) {
        if (!buddyText.isEmpty()) {
            widget_->setAccessibleName(buddyText);
        }
        return;
    }
    const bool showsText =
        qobject_cast<QLabel*>(widget_) || qobject_cast<QAbstractButton*>(widget_);
    QString own = showsText ? ShownTextOf(widget_) : Shown(GetText());
    if (own.isEmpty() && bkColor_) {
        own = ColourName(*bkColor_);
    }
    QString name = texts.GetText(accessibleNameId_);
    // With the text "%2: %1", a buddy showing "Colour" and a red background on a control without
    // text, the name becomes "Colour: #FF0000".
    name.replace(QStringLiteral("%1"), own).replace(QStringLiteral("%2"), buddyText);
    if (name != widget_->accessibleName()) {
        widget_->setAccessibleName(name);
    }
}

} // namespace mirab::ui
