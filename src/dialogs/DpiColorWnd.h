#pragma once

#include "AutoDeleteWnd.h"

#include <QPoint>

#include <array>
#include <cstdint>

namespace mirab::ui {
class CColorPaletteUI;
class CControlUI;
} // namespace mirab::ui

namespace mirab::dialogs {

// The modal picker for one DPI level's colour: a palette, 16 presets and a preview.
// Confirm closes with 1 (colour holds the pick), cancel with 0. Colours are 0xAARRGGBB.
class CDpiColorWnd : public CAutoDeleteWnd {
public:
    static constexpr std::array<std::uint32_t, 16> kPresetColours = {
        0xFF00FFFF, 0xFF6CFF00, 0xFF7F00FF, 0xFF007FFF, 0xFF0000FF, 0xFF7FFF00,
        0xFFFF5400, 0xFFFF7F00, 0xFFFFB400, 0xFFFFFF00, 0xFFFF0000, 0xFFFF00FF,
        0xFF1EB40A, 0xFF48B1FF, 0xFFFF48B0, 0xFFFFFFFF};

    CDpiColorWnd() : CAutoDeleteWnd(0) {}

    QString GetWindowClassName() const override { return QStringLiteral("DpiColorWnd"); }
    QString GetSkinFile() override { return QStringLiteral("DpiColorDialog.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    void OnClick(ui::TNotifyUI& msg) override;

    std::uint32_t colour = 0xFF000000;
    QPoint position;

private:
    void ShowColour(std::uint32_t argb);

    ui::CControlUI* confirmButton_ = nullptr;
    ui::CControlUI* cancelButton_ = nullptr;
    ui::CControlUI* previewControl_ = nullptr;
    ui::CColorPaletteUI* palette_ = nullptr;
    std::array<ui::CControlUI*, 16> presetButtons_{};
};

} // namespace mirab::dialogs
