#pragma once

#include "ControlUI.h"

class QProgressBar;
class QSlider;

namespace mirab::ui {

// A slider. While the user drags the thumb each step raises "movevaluechanged"; releasing
// it, or changing the value by a click or a key, raises "valuechanged". Changes made from
// code raise nothing.
class CSliderUI : public CControlUI {
    Q_OBJECT

public:
    explicit CSliderUI(QSlider* widget);

    QString GetClass() const override { return QStringLiteral("SliderUI"); }
    void* GetInterface(const QString& name) override;

    int GetValue() const;
    void SetValue(int value);
    int GetMinValue() const;
    int GetMaxValue() const;
    void SetMinValue(int value);
    void SetMaxValue(int value);

private:
    QSlider* slider_;
    bool quiet_ = false;
};

class CProgressUI : public CControlUI {
    Q_OBJECT

public:
    explicit CProgressUI(QProgressBar* widget);

    QString GetClass() const override { return QStringLiteral("ProgressUI"); }
    void* GetInterface(const QString& name) override;

    int GetValue() const;
    // Clamped into the bar's range.
    void SetValue(int value);
    void SetMinValue(int value);
    void SetMaxValue(int value);

private:
    QProgressBar* bar_;
};

} // namespace mirab::ui
