/*
 * Walks the visible widgets below a root and lists the texts that need more room than their widget
 * has. Each kind of widget has its own check, which asks the widget or its style for the space
 * left to the text and measures the text in the widget's font. All of them pass both sizes to one
 * comparison, which appends a line to the list handed through. The sizes are those of the moment,
 * so the window must be shown and laid out first.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace mirab::app::test {

namespace {

// Pixels left for the text. A width can go below zero when margins exceed the widget, and then the
// text counts as not fitting.
struct Room {
    int width = 0;
    int height = 0;
};

QString Describe(const QWidget* widget, const QString& text, QSize need, Room room) {
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(widget->objectName(), text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width)
        .arg(room.height);
}

// The size on a single line. An '&' marks a button's shortcut key and takes no room, so "&Save" is
// measured as "Save".
QSize TextSize(const QWidget* widget, const QString& text) {
    const QFontMetrics metrics = widget->fontMetrics();
    return {metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))), metrics.height()};
}

// A text cut on purpose shows its whole self as the tooltip.
bool ElidedWithTooltip(const QWidget* widget, const QString& text) {
    const QChar ellipsis(0x2026);
    // "Wirel…" with the tooltip "Wireless" passes: it starts with "Wirel" and its 8 characters are
    // more than 5. The tooltip "Wirel" adds nothing and does not pass.
    return text.endsWith(ellipsis) && widget->toolTip().startsWith(text.chopped(1).trimmed()) &&
           widget->toolTip().size() > text.size() - 1;
}

void CheckFits(const QWidget* widget, const QString& text, QSize need, Room room,
               QStringList& found) {
    const QChar ellipsis(0x2026);
    // A cut text usually fits, having been shortened to do so, so the missing tooltip is tested
    // before the size. Returning here keeps it to one entry per text.
    if (text.endsWith(ellipsis) && !ElidedWithTooltip(widget, text)) {
        found.append(Describe(widget, text, need, room) + QStringLiteral(" (cut, no tooltip)"));
        return;
    }
    if (need.width() > room.width || need.height() > room.height) {
        found.append(Describe(widget, text, need, room));
    }
}

void CheckLabel(const QLabel* label, QStringList& found) {
    // The markup of rich text would be measured as if it were shown.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
        return;
    }
    const QRect contents = label->contentsRect();
    // A wrapped text can only run out of height, so the needed width is given as 0. heightForWidth
    // counts the label's margins, hence the whole height rather than the contents.
    if (label->wordWrap()) {
        const int need = label->heightForWidth(label->width());
        CheckFits(label, label->text(), {0, need}, {label->width(), label->height()}, found);
        return;
    }
    // The margin lies on both sides, the indent on one: margin 2 and indent 4 take 8 pixels. A
    // negative indent means Qt's automatic one and counts as 0 here.
    const int margin = 2 * label->margin() + (label->indent() > 0 ? label->indent() : 0);
    CheckFits(label, label->text(), TextSize(label, label->text()),
              {contents.width() - margin, contents.height()}, found);
}

void CheckButton(const QAbstractButton* button, QStringList& found) {
    if (button->text().isEmpty()) {
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check boxes and radio buttons have their own element, which leaves out the indicator beside
    // the text.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        element = QStyle::SE_RadioButtonContents;
    }
    const QRect contents = button->style()->subElementRect(element, &option, button);
    QSize need = TextSize(button, button->text());
    if (!button->icon().isNull()) {
        // The icon shares the contents with the text: one 16 wide adds 20, with 4 for the gap.
        need.rwidth() += button->iconSize().width() + 4;
    }
    CheckFits(button, button->text(), need, {contents.width(), contents.height()}, found);
}

void CheckCombo(const QComboBox* combo, QStringList& found) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // Every entry is measured, not just the current one, since a long one would be cut only once
    // chosen.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        CheckFits(combo, text, TextSize(combo, text), {field.width(), field.height()}, found);
    }
}

void CheckEdit(const QLineEdit* edit, QStringList& found) {
    if (edit->text().isEmpty()) {
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(edit);
    // initFrom does not fill in the frame width, and the style needs it to work out the contents.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // Text margins are not part of the style's answer. Contents 100 wide with margins of 3 on each
    // side leave 90.
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels of its own on each side.
    const Room room{contents.width() - margins.left() - margins.right() - 4,
                    contents.height() - margins.top() - margins.bottom()};
    CheckFits(edit, edit->text(), TextSize(edit, edit->text()), room, found);
}

} // namespace

QStringList UnfittingTexts(const QWidget* root) {
    QStringList found;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        // In a window that is not shown no widget is visible, so the list comes back empty
        // whatever the texts.
        if (!widget->isVisibleTo(root->window()) || !widget->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            CheckLabel(label, found);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            CheckButton(button, found);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            CheckCombo(combo, found);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            CheckEdit(edit, found);
        }
    }
    return found;
}

} // namespace mirab::app::test
