#pragma once

#include "device/BatteryStatus.h"

#include <QByteArray>
#include <QIcon>
#include <QRectF>

namespace mirab::ui {

// The tray picture: the product icon (an SVG file) with a battery gauge drawn over its
// lower part, filled to the last reported level (red at the lowest level), with a bolt
// while charging, and empty and grey while no mouse answers (no link, or asleep). It is
// one SVG document, drawn afresh for every size and pixel ratio the tray asks for.
class BatteryTrayIcon {
public:
    // In the units of the icon's 128 x 128 view box.
    static constexpr double kViewBox = 128;
    static constexpr QRectF kGaugeFill{18, 88, 80, 24}; // where the level fills in
    static constexpr QRectF kBolt{44, 76, 28, 48};      // the charging mark

    explicit BatteryTrayIcon(QByteArray logoSvg);

    QIcon Icon(const device::BatteryStatus& status) const;
    QByteArray Document(const device::BatteryStatus& status) const;

private:
    QByteArray logoBody_; // the logo's elements, inside a 128 x 128 view box
};

} // namespace mirab::ui
