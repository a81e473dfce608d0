#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirab::test {

// One text colour of a style sheet on one background it can sit on.
struct ContrastPair {
    QString selector; // with the state, e.g. QPushButton[skinrole="nav"]:checked
    QColor text;
    QColor background;
    double ratio;
};

// WCAG 2 contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// Every text colour the sheets (a later one over the earlier ones) give a widget that
// shows text, in every state the sheets style, against its own background or, where it
// has none of its own (or a translucent one), against every surface the sheets paint
// (windows, panels, lists) that it might sit on.
std::vector<ContrastPair> TextContrasts(const QStringList& sheets);

} // namespace mirab::test
