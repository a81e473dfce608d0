#include "LabelUI.h"

#include <QLabel>

namespace mirab::ui {

CLabelUI::CLabelUI(QLabel* widget) : CControlUI(widget) {}

void* CLabelUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Label") ? this : CControlUI::GetInterface(name);
}

CTextUI::CTextUI(QLabel* widget) : CLabelUI(widget) {
    widget->setWordWrap(true);
}

void* CTextUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Text") ? this : CLabelUI::GetInterface(name);
}

CListLabelElementUI::CListLabelElementUI() : CLabelUI(new QLabel) {
    GetWidget()->setProperty("listrow", true);
}

void* CListLabelElementUI::GetInterface(const QString& name) {
    return name == QStringLiteral("ListLabelElement") ? this : CLabelUI::GetInterface(name);
}

} // namespace mirab::ui
