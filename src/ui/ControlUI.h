#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace mirab::ui {

class CPaintManagerUI;

// A thin object over one Qt widget: the operations every control offers, whatever its
// kind. It is a child of its widget, so it lives exactly as long as the widget does.
class CControlUI : public QObject {
    Q_OBJECT

public:
    explicit CControlUI(QWidget* widget);
    ~CControlUI() override;

    // The control that wraps widget, or nullptr.
    static CControlUI* FromWidget(const QWidget* widget);

    QWidget* GetWidget() const { return widget_; }
    virtual QString GetClass() const { return QStringLiteral("ControlUI"); }
    // this for a name the control answers to, else nullptr.
    virtual void* GetInterface(const QString& name);
    // Runs once after the skin holding the control is built.
    virtual void DoInit() {}

    QString GetName() const;
    CPaintManagerUI* GetManager() const { return manager_; }
    void SetManager(CPaintManagerUI* manager) { manager_ = manager; }

    // The text as given (a language text id when the resource-text flag is set).
    virtual QString GetText() const { return text_; }
    virtual void SetText(const QString& text);
    QString GetToolTip() const { return toolTip_; }
    void SetToolTip(const QString& toolTip);
    // Set: text and tooltip are language text ids and show their language texts.
    bool IsResourceText() const { return resourceText_; }
    void SetResourceText(bool on);

    void SetVisible(bool visible);
    // Visible within its window (the window itself may be hidden).
    bool IsVisible() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void SetFocus();

    void SetBkColor(std::uint32_t argb);
    std::uint32_t GetBkColor() const { return bkColor_.value_or(0); }
    void SetTextColor(std::uint32_t argb);
    std::uint32_t GetTextColor() const { return textColor_.value_or(0); }
    // "res='skins/mouse.png' dest='2,2,28,28'": image file under res/ and its place.
    void SetBkImage(const QString& image);
    QString GetBkImage() const { return bkImage_; }
    // Left, top, right, bottom inner spacing; negative values move the content out.
    void SetPadding(const QMargins& padding);
    QMargins GetPadding() const { return padding_; }
    void SetFixedHeight(int height);
    void SetFixedWidth(int width);
    // The control's rectangle in its window's coordinates.
    QRect GetPos() const;

    // Skin attributes by name: text, tooltip, resourcetext, visible, enabled, bkcolor,
    // textcolor, bkimage, padding, height, width, virtualwnd, accessiblename,
    // accessibledescription, buddy, accessiblerole. Unknown names are ignored.
    virtual void SetAttribute(const QString& name, const QString& value);
    // Own "virtualwnd" or the nearest ancestor control's.
    QString GetVirtualWnd() const;

    // The name a screen reader says, from the skin: "accessiblename" is a language text id
    // whose %1 becomes the control's shown text (its background colour when it shows
    // none) and %2 the shown text of its "buddy", the control that captions it; a buddy
    // alone names the control by its caption. Follows texts, colours and the language.
    void RefreshAccessibleName();

signals:
    // The control shows another text (set, or the language changed).
    void textShown();

protected:
    // The language text of raw when the resource-text flag is set, else raw.
    QString Shown(const QString& raw) const;
    // Puts the shown text on the widget; the base knows labels and buttons.
    virtual void ShowText(const QString& shown);
    // Re-shows texts after the language changed or the flag flipped.
    virtual void RefreshTexts();
    void Notify(const QString& type, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // The item selection rule of combos and lists: index -1..count-1, or false; the same
    // item changes nothing; otherwise show() puts it on the widget silently, current
    // becomes index and, with notify and a real item, "itemselect" (new, previous) follows.
    bool SelectIndex(int& current, int index, int count, bool takeFocus, bool notify,
                     const std::function<void()>& show);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyStyle();

    QWidget* widget_;
    CPaintManagerUI* manager_ = nullptr;
    QString text_;
    QString toolTip_;
    bool resourceText_ = false;
    QString virtualWnd_;
    std::optional<std::uint32_t> bkColor_;
    std::optional<std::uint32_t> textColor_;
    QString bkImage_;
    QMargins padding_;
    QString accessibleNameId_;
    QString accessibleDescriptionId_;
    QString buddy_;
};

// "#AARRGGBB", "0xAARRGGBB" or "#RRGGBB" (opaque); nullopt when malformed.
std::optional<std::uint32_t> ParseColour(const QString& text);

} // namespace mirab::ui
