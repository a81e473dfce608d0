/*
 * Wraps Qt's slider and progress bar as skin controls. The slider turns Qt signals into
 * notifications and uses the quiet_ flag to tell changes made by code from those made by the user;
 * the progress bar only takes values and sends nothing of its own.
 */
#include "RangeUI.h"

#include <QProgressBar>
#include <QSlider>

namespace mirab::ui {

CSliderUI::CSliderUI(QSlider* widget) : CControlUI(widget), slider_(widget) {
    // Tracking makes Qt emit valueChanged at each step of a drag; without it "movevaluechanged"
    // would not be raised along the way.
    slider_->setTracking(true);
    connect(slider_, &QSlider::valueChanged, this, [this] {
        if (quiet_) {
            return;
        }
        Notify(slider_->isSliderDown() ? QStringLiteral("movevaluechanged")
                                       : QStringLiteral("valuechanged"));
    });
    // The value doesn't change again on release, so valueChanged stays silent and this signal has
    // to report the end of the drag.
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { Notify(QStringLiteral("valuechanged")); });
}

// The result is a void* made from a CSliderUI pointer, so the caller must cast it back to exactly
// that type.
void* CSliderUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Slider") ? this : CControlUI::GetInterface(name);
}

int CSliderUI::GetValue() const {
    return slider_->value();
}

void CSliderUI::SetValue(int value) {
    // Qt emits valueChanged inside setValue, so setting the flag around the call is enough to
    // silence it.
    quiet_ = true;
    slider_->setValue(value);
    quiet_ = false;
}

int CSliderUI::GetMinValue() const {
    return slider_->minimum();
}

int CSliderUI::GetMaxValue() const {
    return slider_->maximum();
}

void CSliderUI::SetMinValue(int value) {
    // Moving a limit can move the value too: raising the minimum to 10 with the value at 5 makes
    // it 10, which would otherwise be reported as a user's change.
    quiet_ = true;
    slider_->setMinimum(value);
    quiet_ = false;
}

void CSliderUI::SetMaxValue(int value) {
    quiet_ = true;
    slider_->setMaximum(value);
    quiet_ = false;
}

CProgressUI::CProgressUI(QProgressBar* widget) : CControlUI(widget), bar_(widget) {}

void* CProgressUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Progress") ? this : CControlUI::GetInterface(name);
}

int CProgressUI::GetValue() const {
    return bar_->value();
}

void CProgressUI::SetValue(int value) {
    // QProgressBar ignores a value outside its range, so without the clamp 120 on a 0 to 100 bar
    // would leave the old value showing instead of 100.
    bar_->setValue(qBound(bar_->minimum(), value, bar_->maximum()));
}

void CProgressUI::SetMinValue(int value) {
    // Qt resets the bar when its value falls outside the new range, so set the limits before the
    // value.
    bar_->setMinimum(value);
}

void CProgressUI::SetMaxValue(int value) {
    bar_->setMaximum(value);
}

} // namespace mirab::ui
