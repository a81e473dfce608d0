/*
 * A colour picker with a hue and saturation field beside a brightness strip, and the adapter that
 * exposes it to the skin. Mouse and keyboard both edit the HSV members and go through TakeHsv,
 * which derives the ARGB colour, repaints and reports a change in progress; releasing the button
 * or key reports the end of it. SetColour goes the other way, from ARGB to HSV, and reports
 * nothing to the adapter. Field and Strip define the geometry for both painting and picking, so
 * markers land where the user clicked.
 */
#include "ColorPaletteUI.h"

#include "AccessibleControl.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace mirab::ui {

// Draws the palette and turns mouse drags into colours.
class ColorPaletteWidget : public QWidget {
public:
    static constexpr int kStripWidth = 14;
    static constexpr int kGap = 8;
    // Room around the field and strip for the markers, which centre on their edges.
    static constexpr int kMarkerRoom = 8;

    explicit ColorPaletteWidget(QWidget* parent) : QWidget(parent) {
        setMinimumSize(120, 60);
        setCursor(Qt::CrossCursor);
        setFocusPolicy(Qt::StrongFocus);
        SetColour(0xFF000000);
    }

    // Called with false for each step of a change by the user and with true when the button or key
    // is released.
    std::function<void(bool released)> onChanged;

    std::uint32_t Colour() const { return colour_; }

    void SetColour(std::uint32_t argb) {
        // Kept exactly as given, alpha included; a later pick replaces it with an opaque colour.
        colour_ = argb;
        const QColor c = QColor::fromRgba(argb);
        float h = 0, s = 0, v = 0;
        c.getHsvF(&h, &s, &v);
        // Grey has no hue; keep the last one so the marker does not jump.
        hue_ = h < 0 ? hue_ : h;
        saturation_ = s;
        value_ = v;
        Changed();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect field = Field();
        // The field shows hue and saturation at full brightness whatever the current colour, so
        // the image is rebuilt only when the size changes.
        if (fieldImage_.size() != field.size()) {
            fieldImage_ = FieldImage(field.size());
        }
        p.drawImage(field, fieldImage_);
        const QRect strip = Strip();
        QLinearGradient shade(strip.topLeft(), strip.bottomLeft());
        shade.setColorAt(0, QColor::fromHsvF(hue_, saturation_, 1));
        shade.setColorAt(1, Qt::black);
        p.fillRect(strip, shade);

        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        // The inverse of Pick: hue 0.5 in a field 101 pixels wide lands 50 pixels from its left
        // edge. The last pixel is at width - 1, hence the subtraction.
        const QPointF mark(field.left() + hue_ * (field.width() - 1),
                           field.top() + (1 - saturation_) * (field.height() - 1));
        p.drawEllipse(mark, 5, 5);
        // A thin dark ring outside the white one keeps the marker visible on pale colours.
        p.setPen(QPen(QColor(0, 0, 0, 160), 1));
        p.drawEllipse(mark, 6.5, 6.5);
        const int y = strip.top() + qRound((1 - value_) * (strip.height() - 1));
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(QRect(strip.left() - 2, y - 2, strip.width() + 3, 4));
        if (hasFocus()) {
            p.setPen(QPen(Qt::white, 1, Qt::DashLine));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

    // Left and Right move the hue, Up and Down the saturation, Page Up and Page Down the
    // brightness; with Shift the steps are larger. Releasing the key ends the change, as
    // releasing the mouse button does.
    void keyPressEvent(QKeyEvent* event) override {
        const float step = event->modifiers() & Qt::ShiftModifier ? 0.1f : 0.02f;
        switch (event->key()) {
        case Qt::Key_Left:
            // Hue stops at the ends instead of wrapping, and stays just below 1, which would be
            // the same red as 0.
            hue_ = qBound(0.0f, hue_ - step, 0.9999f);
            break;
        case Qt::Key_Right:
            hue_ = qBound(0.0f, hue_ + step, 0.9999f);
            break;
        case Qt::Key_Up:
            saturation_ = qBound(0.0f, saturation_ + step, 1.0f);
            break;
        case Qt::Key_Down:
            saturation_ = qBound(0.0f, saturation_ - step, 1.0f);
            break;
        case Qt::Key_PageUp:
            value_ = qBound(0.0f, value_ + step, 1.0f);
            break;
        case Qt::Key_PageDown:
            value_ = qBound(0.0f, value_ - step, 1.0f);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        // Reached only by the keys handled above, so releasing another key does not end a change
        // that never began.
        keyChanging_ = true;
        TakeHsv();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // A held key auto-repeats with release events in between; skipping those gives one final
        // report per change.
        if (keyChanging_ && !event->isAutoRepeat() && onChanged) {
            keyChanging_ = false;
            onChanged(true);
            return;
        }
        QWidget::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        // The dashed focus frame has to appear now, and go again in focusOutEvent.
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        update();
        QWidget::focusOutEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // Decided once per press, so a drag that began on the strip keeps changing brightness even
        // when the pointer strays over the field. In a widget 200 wide the strip starts at 183,
        // and presses from x = 179 on count as the strip.
        dragStrip_ = event->position().x() >= Strip().left() - kGap / 2;
        Pick(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) {
            Pick(event->position().toPoint());
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onChanged) {
            // No new pick is needed, as the last press or move already set the colour.
            onChanged(true);
        }
    }

private:
    QRect Field() const {
        return QRect(kMarkerRoom, kMarkerRoom, width() - kStripWidth - kGap - 2 * kMarkerRoom,
                     height() - 2 * kMarkerRoom);
    }
    QRect Strip() const {
        return QRect(width() - kStripWidth - 3, kMarkerRoom, kStripWidth,
                     height() - 2 * kMarkerRoom);
    }

    QImage FieldImage(const QSize& size) const {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // Saturation runs from 1 in the top row to 0 in the bottom one; qMax avoids dividing
            // by zero when the image is a single pixel high.
            const float s = 1 - float(y) / float(qMax(1, size.height() - 1));
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const float h = float(x) / float(qMax(1, size.width() - 1)) * 0.9999f;
                line[x] = QColor::fromHsvF(h, s, 1).rgb();
            }
        }
        return image;
    }

    void Pick(const QPoint& at) {
        if (dragStrip_) {
            const QRect strip = Strip();
            // Clamped because a drag goes on outside the widget. On a strip 101 pixels high, 25
            // pixels down gives 0.75; above the top gives 1.
            value_ =
                1 - qBound(0.0f, float(at.y() - strip.top()) / float(strip.height() - 1), 1.0f);
        } else {
            const QRect field = Field();
            hue_ = qBound(0.0f, float(at.x() - field.left()) / float(field.width() - 1), 0.9999f);
            saturation_ =
                1 - qBound(0.0f, float(at.y() - field.top()) / float(field.height() - 1), 1.0f);
            // From black, a pick in the field means a lit colour.
            value_ = value_ <= 0 ? 1 : value_;
        }
        TakeHsv();
    }

    void TakeHsv() {
        // The HSV members are not read back from the result. Black or grey would lose its hue that
        // way, and raising the brightness again could not bring the old colour back.
        colour_ = QColor::fromHsvF(hue_, saturation_, value_).rgba();
        Changed();
        if (onChanged) {
            onChanged(false);
        }
    }

    void Changed() {
        // The spoken value is the #RRGGBB name, without alpha.
        SetAccessibleValue(this, QColor::fromRgba(colour_).name().toUpper());
        update();
    }

    // Derived from the three members below after user input; after SetColour it is the source they
    // were computed from.
    std::uint32_t colour_ = 0xFF000000;
    float hue_ = 0;
    float saturation_ = 0;
    float value_ = 0;
    bool dragStrip_ = false;
    bool keyChanging_ = false;
    QImage fieldImage_;
};

QWidget* CColorPaletteUI::CreateWidget(QWidget* parent) {
    auto* widget = new ColorPaletteWidget(parent);
    new CColorPaletteUI(widget);
    return widget;
}

CColorPaletteUI::CColorPaletteUI(ColorPaletteWidget* widget)
    : CControlUI(widget), palette_(widget) {
    // The callback holds a bare pointer to this object, which must therefore last as long as the
    // widget can report changes.
    palette_->onChanged = [this](bool released) {
        Notify(released ? QStringLiteral("colorchangedbuttonup") : QStringLiteral("colorchanged"));
    };
}

void* CColorPaletteUI::GetInterface(const QString& name) {
    return name == QStringLiteral("ColorPalette") ? this : CControlUI::GetInterface(name);
}

std::uint32_t CColorPaletteUI::GetSelectColor() const {
    return palette_->Colour();
}

void CColorPaletteUI::SetSelectColor(std::uint32_t argb) {
    // Raises no notification, so a handler of "colorchanged" may call this without setting off
    // another.
    palette_->SetColour(argb);
}

} // namespace mirab::ui
