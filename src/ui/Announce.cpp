/*
 * Both functions build a Qt accessibility event on the stack and deliver it at once, doing nothing
 * for a null widget or while accessibility is inactive.
 */
#include "Announce.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace mirab::ui {

void AnnounceValue(QWidget* widget, const QVariant& value) {
    if (!widget || !QAccessible::isActive()) {
        return;
    }
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

void AnnounceAlert(QWidget* widget) {
    if (!widget || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace mirab::ui
