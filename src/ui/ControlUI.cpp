/*
 * Wraps one Qt widget and keeps the raw values given by the skin or by code, pushing derived ones
 * to the widget. Texts pass through Shown, which looks them up when they are language ids, and
 * colours and background image are merged into a single style sheet by ApplyStyle. In the other
 * direction, the event filter and SelectIndex call Notify, which forwards to the manager if there
 * is one. The accessible name depends on text, background colour and language, so a change to one
 * of these refreshes it.
 */
#include "ControlUI.h"

#include "AccessibleControl.h"
#include "PaintManager.h"
#include "ResourceManager.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QWidget>

namespace mirab::ui {

namespace {

// Qt style sheets accept alpha as 0 to 255, so 0x80FF0000 becomes "rgba(255,0,0,128)".
QString Rgba(std::uint32_t argb) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg((argb >> 16) & 0xFF)
        .arg((argb >> 8) & 0xFF)
        .arg(argb & 0xFF)
        .arg(argb >> 24);
}

// The quoted value of key in a "key='value' ..." attribute string.
QString QuotedValue(const QString& text, const QString& key) {
    // The key goes into the pattern unescaped, so it must be a plain word. From "res='a.png'
    // dest='2,2,28,28'" the key dest yields "2,2,28,28"; a missing key yields an empty string.
    const QRegularExpression pattern(key + QStringLiteral("\\s*=\\s*'([^']*)'"));
    return pattern.match(text).captured(1);
}

std::optional<QMargins> ParseMargins(const QString& text) {
    const QStringList parts = text.split(',');
    // All four numbers or nothing: "4,2,4" and "4,2,x,2" are both refused, while spaces around a
    // number are accepted.
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    return QMargins(v[0], v[1], v[2], v[3]);
}

bool IsTrue(const QString& value) {
    return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || value == "1";
}

} // namespace

std::optional<std::uint32_t> ParseColour(const QString& text) {
    QString hex = text.trimmed();
    if (hex.startsWith('#')) {
        hex.remove(0, 1);
    } else if (hex.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        hex.remove(0, 2);
    }
    bool ok = false;
    const std::uint32_t value = hex.toUInt(&ok, 16);
    // The length is checked separately because "#FFF" is a valid number but not a supported form.
    // "#FF8000" has six digits and becomes 0xFFFF8000; eight digits keep their own alpha.
    if (!ok || (hex.size() != 6 && hex.size() != 8)) {
        return std::nullopt;
    }
    return hex.size() == 6 ? (0xFF000000u | value) : value;
}

CControlUI::CControlUI(QWidget* widget) : QObject(widget), widget_(widget) {
    // FromWidget finds the control by this exact name, so the two must change together.
    setObjectName(QStringLiteral("mirab_control"));
    if (widget_->objectName().isEmpty()) {
        // Style rules address the widget by name.
        widget_->setObjectName(
            QStringLiteral("mirab_ctl_%1").arg(reinterpret_cast<quintptr>(widget_), 0, 16));
    }
    // Takes over the text the widget was built with, so that GetText and later refreshes start
    // from it.
    if (auto* label = qobject_cast<QLabel*>(widget_)) {
        text_ = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        text_ = button->text();
    }
    toolTip_ = widget_->toolTip();
    widget_->installEventFilter(this);
    connect(&CResourceManager::Instance(), &CResourceManager::languageChanged, this, [this] {
        if (resourceText_) {
            RefreshTexts();
        }
        // Refreshed even when the text is not a language id, since the name and description come
        // from ids of their own.
        RefreshAccessibleName();
    });
}

CControlUI::~CControlUI() {
    // As a child of the widget, the control is normally destroyed along with it. The manager must
    // drop its pointer here, and widget_ should not be used any more.
    if (manager_) {
        manager_->ForgetControl(this);
    }
}

CControlUI* CControlUI::FromWidget(const QWidget* widget) {
    if (!widget) {
        return nullptr;
    }
    // Looking at direct children only matters: a deeper search from a plain widget could return
    // the control of some widget nested inside it.
    return widget->findChild<CControlUI*>(QStringLiteral("mirab_control"),
                                          Qt::FindDirectChildrenOnly);
}

void* CControlUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Control") ? this : nullptr;
}

QString CControlUI::GetName() const {
    return widget_->objectName();
}

void CControlUI::SetText(const QString& text) {
    // The raw text is stored, not the shown one, so it can be looked up again after a language
    // change. textShown comes last and lets controls that use this one as their buddy rebuild
    // their names from the new text.
    text_ = text;
    ShowText(Shown(text_));
    RefreshAccessibleName();
    emit textShown();
}

void CControlUI::SetToolTip(const QString& toolTip) {
    toolTip_ = toolTip;
    widget_->setToolTip(Shown(toolTip_));
}

void CControlUI::SetResourceText(bool on) {
    if (resourceText_ == on) {
        return;
    }
    resourceText_ = on;
    // No text needs to be set again: the stored strings are simply read as ids from now on, or as
    // literal text when the flag is cleared.
    RefreshTexts();
}

QString CControlUI::Shown(const QString& raw) const {
    return resourceText_ ? CResourceManager::Instance().GetText(raw) : raw;
}

void CControlUI::ShowText(const QString& shown) {
    if (auto* label = qobject_cast<QLabel*>(widget_)) {
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(shown);
    }
}

void CControlUI::RefreshTexts() {
    // GetText and ShowText are virtual, so a derived control's own text source and display are
    // used.
    ShowText(Shown(GetText()));
    widget_->setToolTip(Shown(toolTip_));
    emit textShown();
}

void CControlUI::SetVisible(bool visible) {
    // A widget without a parent would become a window of its own when shown; it is
    // shown anyway once it is added to a container.
    if (visible && !widget_->parentWidget()) {
        return;
    }
    widget_->setVisible(visible);
}

bool CControlUI::IsVisible() const {
    const QWidget* window = widget_->window();
    // isVisibleTo ignores whether the window itself is shown. A widget that is its own window has
    // no ancestor to be compared with, so its own hidden flag decides.
    return window == widget_ ? !widget_->isHidden() : widget_->isVisibleTo(window);
}

void CControlUI::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool CControlUI::IsEnabled() const {
    return widget_->isEnabled();
}

void CControlUI::SetFocus() {
    // This reason is not the mouse one, so CComboUI marks the focus as not coming from the
    // pointer.
    widget_->setFocus(Qt::OtherFocusReason);
}

void CControlUI::SetBkColor(std::uint32_t argb) {
    bkColor_ = argb;
    ApplyStyle();
    RefreshAccessibleName();
}

void CControlUI::SetTextColor(std::uint32_t argb) {
    textColor_ = argb;
    ApplyStyle();
}

void CControlUI::SetBkImage(const QString& image) {
    bkImage_ = image;
    ApplyStyle();
}

void CControlUI::SetPadding(const QMargins& padding) {
    padding_ = padding;
    // With a layout, the spacing has to go to the layout to move the children; otherwise it goes
    // to the widget itself.
    if (QLayout* layout = widget_->layout()) {
        layout->setContentsMargins(padding);
    } else {
        widget_->setContentsMargins(padding);
    }
}

void CControlUI::SetFixedHeight(int height) {
    widget_->setFixedHeight(height);
}

void CControlUI::SetFixedWidth(int width) {
    widget_->setFixedWidth(width);
}

QRect CControlUI::GetPos() const {
    return QRect(widget_->mapTo(widget_->window(), QPoint(0, 0)), widget_->size());
}

void CControlUI::SetAttribute(const QString& name, const QString& value) {
    // Attribute names match in either case, while values are passed on unchanged.
    const QString key = name.toLower();
    if (key == "text") {
        SetText(value);
    } else if (key == "tooltip") {
        SetToolTip(value);
    } else if (key == "resourcetext") {
        SetResourceText(IsTrue(value));
    } else if (key == "visible") {
        SetVisible(IsTrue(value));
    } else if (key == "enabled") {
        SetEnabled(IsTrue(value));
    } else if (key == "bkcolor" || key == "textcolor") {
        // A malformed colour leaves the previous one in place; margins and sizes below are treated
        // the same way, and sizes must also be above zero.
        if (const auto colour = ParseColour(value)) {
            key == "bkcolor" ? SetBkColor(*colour) : SetTextColor(*colour);
        }
    } else if (key == "bkimage") {
        SetBkImage(value);
    } else if (key == "padding") {
        if (const auto margins = ParseMargins(value)) {
            SetPadding(*margins);
        }
    } else if (key == "height" || key == "width") {
        bool ok = false;
        const int size = value.toInt(&ok);
        if (ok && size > 0) {
            key == "height" ? SetFixedHeight(size) : SetFixedWidth(size);
        }
    } else if (key == "virtualwnd") {
        virtualWnd_ = value;
    } else if (key == "accessiblename") {
        // The name, description and buddy ids are only stored here. They take effect at the next
        // RefreshAccessibleName, for example after SetText or SetBkColor.
        accessibleNameId_ = value;
    } else if (key == "accessibledescription") {
        accessibleDescriptionId_ = value;
    } else if (key == "buddy") {
        buddy_ = value;
    } else if (key == "accessiblerole") {
        SetAccessibleRole(widget_, value);
    }
}

QString CControlUI::GetVirtualWnd() const {
    // The walk starts at the control's own widget, so its own value wins. Ancestors without a
    // control or with an empty value are passed over.
    for (const QWidget* w = widget_; w; w = w->parentWidget()) {
        const CControlUI* control = FromWidget(w);
        if (control && !control->virtualWnd_.isEmpty()) {
            return control->virtualWnd_;
        }
    }
    return {};
}

void CControlUI::Notify(const QString& type, std::uintptr_t wParam, std::intptr_t lParam) {
    // Without a manager, as before being added or after DiscardControl, notifications are dropped
    // silently.
    if (manager_) {
        manager_->SendNotify(this, type, wParam, lParam);
    }
}

bool CControlUI::SelectIndex(int& current, int index, int count, bool takeFocus, bool notify,
                             const std::function<void()>& show) {
    if (index < -1 || index >= count) {
        return false;
    }
    // Focus is taken after the range check but before the comparison, so selecting the current
    // item again still moves the focus.
    if (takeFocus) {
        SetFocus();
    }
    if (index == current) {
        return true;
    }
    const int previous = current;
    // show() must not raise the widget's own selection signals, because current still holds the
    // old index at this point. Going from item 2 to item 0 shows 0, sets current to 0 and then
    // notifies with wParam 0 and lParam 2. Notify comes last so that a handler reads the new state
    // and may select again.
    show();
    current = index;
    if (notify && index >= 0) {
        Notify(QStringLiteral("itemselect"), static_cast<std::uintptr_t>(index), previous);
    }
    return true;
}

bool CControlUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Enter) {
            Notify(QStringLiteral("mouseenter"));
        } else if (event->type() == QEvent::Leave) {
            Notify(QStringLiteral("mouseleave"));
        }
    }
    // The event is only observed; the base filter lets it continue to the widget.
    return QObject::eventFilter(watched, event);
}

void CControlUI::ApplyStyle() {
    // Setting a style sheet replaces the old one entirely, so each call rebuilds it from all
    // stored values instead of adding a rule.
    QStringList rules;
    if (bkColor_) {
        rules << QStringLiteral("background-color: %1;").arg(Rgba(*bkColor_));
    }
    if (textColor_) {
        rules << QStringLiteral("color: %1;").arg(Rgba(*textColor_));
    }
    const QString file = QuotedValue(bkImage_, QStringLiteral("res"));
    if (!file.isEmpty()) {
        // Only the right edge of dest is used, to start the text beside the image: "2,2,28,28"
        // gives a left padding of 32px, and a missing or malformed dest gives 4px.
        const QMargins dest =
            ParseMargins(QuotedValue(bkImage_, QStringLiteral("dest"))).value_or(QMargins());
        rules << QStringLiteral("background-image: url(\"%1\");")
                     .arg(CResourceManager::Instance().ResourceFile(file))
              << QStringLiteral("background-repeat: no-repeat;")
              << QStringLiteral("background-position: left center;")
              << QStringLiteral("padding-left: %1px;").arg(dest.right() + 4);
    }
    // The name selector confines the rules to this widget; bare declarations would also apply to
    // its children. With no rules the sheet is empty, which removes earlier styling.
    const QString sheet =
        rules.isEmpty() ? QString()
                        : QStringLiteral("#%1 { %2 }").arg(widget_->objectName(), rules.join(' '));
    // Setting a style sheet polishes the widget anew, even when nothing changed.
    if (sheet != widget_->styleSheet()) {
        widget_->setStyleSheet(sheet);
    }
}

} // namespace mirab::ui
