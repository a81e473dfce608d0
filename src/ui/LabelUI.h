#pragma once

#include "ControlUI.h"

class QLabel;

namespace mirab::ui {

// Static text; with the resource-text flag it shows the language text of its id. Its
// "image" attribute (a file under res/, SVG or bitmap) is drawn at the label's size and
// the screen's pixel ratio, so that it stays sharp at any scale.
class CLabelUI : public CControlUI {
    Q_OBJECT

public:
    explicit CLabelUI(QLabel* widget);

    QString GetClass() const override { return QStringLiteral("LabelUI"); }
    void* GetInterface(const QString& name) override;
    void SetAttribute(const QString& name, const QString& value) override;
    void SetImage(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RenderImage();

    QString image_;
    QSize renderedSize_;
    qreal renderedRatio_ = 0;
};

// A label that wraps its text over several lines.
class CTextUI : public CLabelUI {
    Q_OBJECT

public:
    explicit CTextUI(QLabel* widget);

    QString GetClass() const override { return QStringLiteral("TextUI"); }
    void* GetInterface(const QString& name) override;
};

// One row of a list or a combo's drop-down made in code. A text too long for the row is
// cut in the middle, so that names differing at the end ("…_1") still look different,
// and the whole text is its tooltip.
class CListLabelElementUI : public CLabelUI {
    Q_OBJECT

public:
    CListLabelElementUI();

    QString GetClass() const override { return QStringLiteral("ListLabelElementUI"); }
    void* GetInterface(const QString& name) override;

protected:
    void ShowText(const QString& shown) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Elide();

    QString whole_;
};

} // namespace mirab::ui
