/*
 * Composes the tray picture as SVG text and wraps it in an icon engine that renders it on demand.
 * The logo loses its root element once, in the constructor; Document then puts its elements and a
 * gauge for the given status into a new 128 x 128 root. Later elements paint over earlier ones, so
 * the order is logo, plate, outline, level, bolt. An icon keeps the document it was made with, so
 * a new status needs a new Icon call.
 */
#include "BatteryTrayIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace mirab::ui {

namespace {

constexpr const char* kLevelColour = "#43b649";
constexpr const char* kLowColour = "#e53935";
constexpr const char* kOutlineColour = "#e6e7ea";
constexpr const char* kAbsentColour = "#7a808c";
constexpr const char* kPlateColour = "#15171b";
// Levels run from 0 to kLevels; this one and anything below it is drawn in the low colour.
constexpr int kLowLevel = 1;
constexpr int kLevels = 10;

// Draws one SVG document at whatever size and pixel ratio it is asked for.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QByteArray document) : document_(std::move(document)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(document_); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer renderer(document_);
        renderer.render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is altered and returned.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
        }
        // Set only after painting, so that paint works in device pixels. With a ratio of 2 set
        // first, a 64-pixel pixmap would be 32 units wide and the 64-unit rectangle would run off
        // it.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // Any size is drawn sharp; a tray that hands pixmaps on (over D-Bus) asks for these.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    }
    QString key() const override { return QStringLiteral("mirab-battery-svg"); }

private:
    QByteArray document_;
};

// What lies between the root element's start tag and its end tag.
QByteArray InnerElements(const QByteArray& svg) {
    // Searching from the root tag skips an XML declaration or comment before it. Without a
    // complete root element the result is empty, and the gauge is drawn with no logo.
    const qsizetype root = svg.indexOf("<svg");
    const qsizetype start = root < 0 ? -1 : svg.indexOf('>', root);
    const qsizetype end = svg.lastIndexOf("</svg>");
    if (start < 0 || end <= start) {
        return {};
    }
    return svg.mid(start + 1, end - start - 1);
}

QByteArray Number(double value) {
    // QByteArray formats in the C locale, so the decimal separator is a point, as SVG requires,
    // whatever the user's language.
    return QByteArray::number(value, 'g', 6);
}

QByteArray RoundedRect(const QRectF& r, double radius, const char* paint) {
    return "<rect x=\"" + Number(r.x()) + "\" y=\"" + Number(r.y()) + "\" width=\"" +
           Number(r.width()) + "\" height=\"" + Number(r.height()) + "\" rx=\"" + Number(radius) +
           "\" " + paint + "/>";
}

QByteArray Fill(const char* colour) {
    return QByteArray("fill=\"") + colour + "\"";
}

// A dark plate under the gauge, its outline and its terminal.
QByteArray Case(const char* outline) {
    // The fill area grown by 6 units: x 12 to 104, y 82 to 118. The plate reaches further right
    // than left to leave room for the terminal at x 104 to 112.
    const QRectF body = BatteryTrayIcon::kGaugeFill.adjusted(-6, -6, 6, 6);
    const QByteArray stroke =
        QByteArray("fill=\"none\" stroke=\"") + outline + "\" stroke-width=\"5\"";
    return RoundedRect(body.adjusted(-6, -6, 18, 6), 9, Fill(kPlateColour)) +
           RoundedRect(body.adjusted(2.5, 2.5, -2.5, -2.5), 5, stroke) +
           RoundedRect(QRectF(body.right(), body.center().y() - 8, 8, 16), 0, Fill(outline));
}

// No mouse: a grey stroke across the empty gauge.
QByteArray Strike() {
    const QRectF f = BatteryTrayIcon::kGaugeFill;
    return "<line x1=\"" + Number(f.left() + 4) + "\" y1=\"" + Number(f.bottom()) + "\" x2=\"" +
           Number(f.right() - 4) + "\" y2=\"" + Number(f.top()) + "\" stroke=\"" + kAbsentColour +
           "\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
}

QByteArray Level(int level) {
    const QRectF f = BatteryTrayIcon::kGaugeFill;
    // The width is a double, so nothing is lost to integer division: level 5 gives 80 * 5 / 10 =
    // 40 units.
    const QRectF part(f.topLeft(), QSizeF(f.width() * level / kLevels, f.height()));
    return RoundedRect(part, 0, Fill(level <= kLowLevel ? kLowColour : kLevelColour));
}

QByteArray Bolt() {
    const QRectF b = BatteryTrayIcon::kBolt;
    // Maps fractions of the bolt's box to view box units: (0.7, 0) becomes x 44 + 28 * 0.7 = 63.6,
    // y 76.
    const auto point = [&b](double x, double y) {
        return Number(b.left() + b.width() * x) + " " + Number(b.top() + b.height() * y) + " ";
    };
    return "<path d=\"M" + point(0.7, 0) + "L" + point(0, 0.58) + "L" + point(0.5, 0.58) + "L" +
           point(0.3, 1) + "L" + point(1, 0.42) + "L" + point(0.5, 0.42) +
           "Z\" fill=\"#ffffff\" stroke=\"" + kPlateColour +
           "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>";
}

QByteArray Gauge(const device::BatteryStatus& status) {
    // Without a mouse, the level and charging fields are ignored.
    if (!status.Present()) {
        return Case(kAbsentColour) + Strike();
    }
    QByteArray svg = Case(kOutlineColour);
    // An out-of-range level must not draw past the case: 12 fills it like 10, and -1 leaves it
    // empty like 0.
    const int level = std::clamp(status.level, 0, kLevels);
    if (level > 0) {
        svg += Level(level);
    }
    if (status.charging) {
        svg += Bolt();
    }
    return svg;
}

} // namespace

// The root's own attributes are dropped here, so the logo must already be drawn in 128 x 128
// units.
BatteryTrayIcon::BatteryTrayIcon(QByteArray logoSvg) : logoBody_(InnerElements(logoSvg)) {}

QByteArray BatteryTrayIcon::Document(const device::BatteryStatus& status) const {
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" "
                             "height=\"128\" viewBox=\"0 0 128 128\">") +
           logoBody_ + Gauge(status) + QByteArrayLiteral("</svg>");
}

QIcon BatteryTrayIcon::Icon(const device::BatteryStatus& status) const {
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(Document(status)));
}

} // namespace mirab::ui
