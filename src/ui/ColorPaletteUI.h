#pragma once

#include "ControlUI.h"

namespace mirab::ui {

class ColorPaletteWidget;

// Our colour palette: a hue/saturation field with a brightness strip. Dragging raises
// "colorchanged" on every change; releasing the mouse button raises
// "colorchangedbuttonup". Colours are 0xAARRGGBB; setting one from code raises nothing
// and GetSelectColor then returns exactly that value.
class CColorPaletteUI : public CControlUI {
    Q_OBJECT

public:
    // The skin element class that makes this control.
    static constexpr const char* kElementName = "ColorPalette";
    static QWidget* CreateWidget(QWidget* parent);

    explicit CColorPaletteUI(ColorPaletteWidget* widget);

    QString GetClass() const override { return QStringLiteral("ColorPaletteUI"); }
    void* GetInterface(const QString& name) override;

    std::uint32_t GetSelectColor() const;
    void SetSelectColor(std::uint32_t argb);

private:
    ColorPaletteWidget* palette_;
};

} // namespace mirab::ui
