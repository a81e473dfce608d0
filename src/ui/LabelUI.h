#pragma once

#include "ControlUI.h"

class QLabel;

namespace mirab::ui {

// Static text; with the resource-text flag it shows the language text of its id.
class CLabelUI : public CControlUI {
    Q_OBJECT

public:
    explicit CLabelUI(QLabel* widget);

    QString GetClass() const override { return QStringLiteral("LabelUI"); }
    void* GetInterface(const QString& name) override;
};

// A label that wraps its text over several lines.
class CTextUI : public CLabelUI {
    Q_OBJECT

public:
    explicit CTextUI(QLabel* widget);

    QString GetClass() const override { return QStringLiteral("TextUI"); }
    void* GetInterface(const QString& name) override;
};

// One row of a list or a combo's drop-down made in code.
class CListLabelElementUI : public CLabelUI {
    Q_OBJECT

public:
    CListLabelElementUI();

    QString GetClass() const override { return QStringLiteral("ListLabelElementUI"); }
    void* GetInterface(const QString& name) override;
};

} // namespace mirab::ui
