/*
 * Renders the tray icon for many battery states and checks its pixels: width and colour of the
 * gauge, the bolt while charging, the grey gauge without a link or asleep. Positions come from the
 * constants of BatteryTrayIcon in view box units and are scaled to device pixels. The tests run at
 * pixel ratios 1 and 2.
 */
#include "ui/BatteryTrayIcon.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace mirab::ui {
namespace {

using device::BatteryStatus;

constexpr int kTraySize = 22;

// Filled by position: the second value says not asleep, the last is the level, where 0 means none
// reported yet.
BatteryStatus Awake(int level, bool charging = false) {
    return {true, false, charging, level};
}

// The product icon as the program ships it.
QByteArray Logo() {
    QFile file(QStringLiteral(MIRAB_LOGO_SVG));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class BatteryTrayIconTest : public ::testing::TestWithParam<double> {
protected:
    double Ratio() const { return GetParam(); }
    // Device pixels for one unit of the view box: at ratio 2 the icon is 44 pixels wide, so this
    // is 44 / kViewBox.
    double Scale() const { return kTraySize * Ratio() / BatteryTrayIcon::kViewBox; }

    QImage Render(const BatteryStatus& status) const {
        const QPixmap pixmap = icon.Icon(status).pixmap(QSize(kTraySize, kTraySize), Ratio());
        EXPECT_EQ(pixmap.size(), QSize(kTraySize, kTraySize) * Ratio());
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), Ratio());
        // One fixed format for all images lets the tests compare whole pictures and their raw
        // bytes.
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The device pixel at a point of the view box.
    QColor At(const QImage& image, QPointF point) const {
        return image.pixelColor(static_cast<int>(point.x() * Scale()),
                                static_cast<int>(point.y() * Scale()));
    }
    // How many device pixels along the middle row of the gauge are of the colour.
    int Filled(const QImage& image, bool (*colour)(QColor)) const {
        const QRectF fill = BatteryTrayIcon::kGaugeFill;
        // A single row is counted, so the result is a width in device pixels that can be held
        // against FillWidth.
        const int y = static_cast<int>(fill.center().y() * Scale());
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            count += colour(image.pixelColor(x, y)) ? 1 : 0;
        }
        return count;
    }
    double FillWidth(int level) const {
        // Level 10 is the full width, level 6 six tenths of it. The multiplication comes first and
        // is in floating point; level / 10 alone would be 0 for every level below 10.
        return BatteryTrayIcon::kGaugeFill.width() * level / 10 * Scale();
    }

    BatteryTrayIcon icon{Logo()};
};

bool Green(QColor c) {
    // Green must lead both other channels by more than 60, so white and grey pixels are not
    // counted as filled.
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool Red(QColor c) {
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}
// Light, and light enough where the bolt is a pixel wide.
bool White(QColor c) {
    return std::min({c.red(), c.green(), c.blue()}) > 140;
}
bool Grey(QColor c) {
    // The middle range for green, 91 to 169, shuts out both white and black, whose red and blue
    // are equal too.
    return std::abs(c.red() - c.blue()) < 30 && c.green() > 90 && c.green() < 170;
}

TEST_P(BatteryTrayIconTest, TheGaugeFillsToTheLevelAndTurnsRedAtTheLowest) {
    for (int level = 1; level <= 10; ++level) {
        const QImage image = Render(Awake(level));
        const int green = Filled(image, Green);
        const int red = Filled(image, Red);
        // The tolerance of 1.5 pixels leaves room for blended pixels at the ends of the fill.
        EXPECT_NEAR(green + red, FillWidth(level), 1.5) << "level " << level;
        // Looks at the colour that must be absent: green at level 1, red from level 2 on.
        EXPECT_EQ(level == 1 ? green : red, 0) << "level " << level;
    }
}

// The bolt can cover part of the row that Filled counts, so the tolerance for the level includes
// the bolt's width.
TEST_P(BatteryTrayIconTest, ChargingAddsABoltOverTheLevel) {
    const QPointF bolt = BatteryTrayIcon::kBolt.center();
    for (int level : {0, 1, 6, 10}) {
        const QImage charging = Render(Awake(level, true));
        const QImage plain = Render(Awake(level));
        EXPECT_TRUE(White(At(charging, bolt))) << "level " << level;
        EXPECT_FALSE(White(At(plain, bolt))) << "level " << level;
        // The level still shows beside the bolt.
        EXPECT_NEAR(Filled(charging, Green) + Filled(charging, Red), FillWidth(level),
                    BatteryTrayIcon::kBolt.width() * Scale() + 1.5)
            << "level " << level;
    }
}

TEST_P(BatteryTrayIconTest, NoLinkAndAsleepBothShowAnEmptyGreyGauge) {
    const QImage none = Render({false, true, false, 0});
    // Level 7, and the charging flag in the next state, must leave no trace: all three pictures
    // have to be equal.
    const QImage asleep = Render({true, true, false, 7});
    const QImage unplugged = Render({false, false, true, 7});
    EXPECT_EQ(none, asleep);
    EXPECT_EQ(none, unplugged);
    EXPECT_EQ(Filled(none, Green) + Filled(none, Red), 0);
    EXPECT_TRUE(Grey(At(none, BatteryTrayIcon::kGaugeFill.center())));
    // A mouse awake that has not reported a level yet: an empty gauge, not crossed out.
    const QImage unknown = Render(Awake(0));
    EXPECT_NE(unknown, none);
    EXPECT_EQ(Filled(unknown, Green) + Filled(unknown, Red), 0);
    EXPECT_FALSE(Grey(At(unknown, BatteryTrayIcon::kGaugeFill.center())));
}

TEST_P(BatteryTrayIconTest, EveryStateHasItsOwnPicture) {
    // Three states at level 0 or without a link, and ten levels with and without charging: 3 + 20
    // = 23 states, so 23 different pictures.
    std::vector<BatteryStatus> states{{false, true, false, 0}, Awake(0), Awake(0, true)};
    for (int level = 1; level <= 10; ++level) {
        states.push_back(Awake(level));
        states.push_back(Awake(level, true));
    }
    std::set<QByteArray> pictures;
    for (const BatteryStatus& status : states) {
        const QImage image = Render(status);
        // The set compares raw bytes, so two states that look alike fall into one entry and the
        // count comes out too small. With four bytes a pixel the rows hold no padding that could
        // differ.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                   static_cast<qsizetype>(image.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), states.size());
}

TEST_P(BatteryTrayIconTest, ABrokenLogoStillGivesTheGauge) {
    // The SVG breaks off inside a tag; the icon must still be built and show the gauge at its
    // usual width.
    const BatteryTrayIcon broken(QByteArrayLiteral("<svg><rect"));
    const QImage image =
        broken.Icon(Awake(6)).pixmap(QSize(kTraySize, kTraySize), Ratio()).toImage();
    EXPECT_NEAR(Filled(image.convertToFormat(QImage::Format_ARGB32), Green), FillWidth(6), 1.5);
}

// The tray's size at 100 % and at 200 %.
INSTANTIATE_TEST_SUITE_P(Ratios, BatteryTrayIconTest, ::testing::Values(1.0, 2.0));

} // namespace
} // namespace mirab::ui
