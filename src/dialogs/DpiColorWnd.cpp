/*
 * Lets the user pick a colour from a palette or from preset buttons, keeping the palette, the
 * preview and the public colour field in step. The caller sets colour and position beforehand,
 * since InitWindow reads both. Each pick is written to colour at once, so the result of the
 * dialog, not the field, tells whether the user confirmed it.
 */
#include "DpiColorWnd.h"

#include "ui/ColorPaletteUI.h"

namespace mirab::dialogs {

void CDpiColorWnd::InitWindow() {
    MoveWindow(position.x(), position.y(), 250, 180);
    confirmButton_ = m_pm.FindControl(QStringLiteral("confirm_btn"));
    cancelButton_ = m_pm.FindControl(QStringLiteral("cancel_btn"));
    previewControl_ = m_pm.FindControl(QStringLiteral("color_show_control"));
    palette_ = dynamic_cast<ui::CColorPaletteUI*>(m_pm.FindControl(QStringLiteral("ColorPallet")));
    for (std::size_t n = 0; n < presetButtons_.size(); ++n) {
        // Control names count from 1 and the table from 0: mouse_dpi_color_1 shows
        // kPresetColours[0].
        presetButtons_[n] = m_pm.FindControl(QStringLiteral("mouse_dpi_color_%1").arg(n + 1));
        // The buttons show their own colour; the skin need not repeat the table.
        if (presetButtons_[n]) {
            presetButtons_[n]->SetBkColor(kPresetColours[n]);
        }
    }
    if (palette_) {
        palette_->SetSelectColor(colour);
    }
    ShowColour(colour);
    SetDialogButtons(confirmButton_, cancelButton_);
}

void CDpiColorWnd::ShowColour(std::uint32_t argb) {
    if (previewControl_) {
        previewControl_->SetBkColor(argb);
    }
}

void CDpiColorWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("click")) {
        OnClick(msg);
        return;
    }
    // The null check keeps a message without a sender from matching a palette that was not found.
    const bool fromPalette = palette_ && msg.pSender == palette_;
    if (fromPalette && (msg.sType == QStringLiteral("colorchanged") ||
                        msg.sType == QStringLiteral("colorchangedbuttonup"))) {
        colour = palette_->GetSelectColor();
        ShowColour(colour);
    }
}

void CDpiColorWnd::OnClick(ui::TNotifyUI& msg) {
    if (!msg.pSender) {
        return;
    }
    if (msg.pSender == confirmButton_) {
        Close(1);
        return;
    }
    if (msg.pSender == cancelButton_) {
        Close(0);
        return;
    }
    for (std::size_t n = 0; n < presetButtons_.size(); ++n) {
        if (presetButtons_[n] && msg.pSender == presetButtons_[n]) {
            colour = kPresetColours[n];
            // The palette is moved to the preset as well, so that it shows the same colour as the
            // preview.
            if (palette_) {
                palette_->SetSelectColor(colour);
            }
            ShowColour(colour);
            return;
        }
    }
}

} // namespace mirab::dialogs
