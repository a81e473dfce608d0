/*
 * Computes the contrast between text and background that a set of Qt style sheets produces, from
 * the sheets' text alone and without creating a widget. TextContrasts parses the sheets into one
 * map from selector to declarations and gathers the opaque surface colours from it. It then looks
 * up a text colour and a background for each selector that shows text, using a simplified form of
 * Qt's cascade. An opaque background gives one pair; a translucent or absent one gives a pair for
 * every surface the control might lie on.
 */
#include "StyleContrast.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace mirab::test {

namespace {

using Declarations = QHash<QString, QString>;
// Selector (one of a comma list) -> its declarations, later sheets and rules overriding.
using Rules = QMap<QString, Declarations>;

// Rules for the same selector are merged property by property: "QLabel{color:#fff}" followed by
// "QLabel{color:#000;border:none}" leaves #000 and the border. Order alone decides, so sheets must
// be passed in the order in which they apply.
Rules Parse(const QStringList& sheets) {
    Rules rules;
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression block(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (QString sheet : sheets) {
        // Comments go first, since a brace, comma or semicolon inside one would be taken for
        // syntax.
        sheet.remove(comment);
        for (auto it = block.globalMatch(sheet); it.hasNext();) {
            const auto match = it.next();
            Declarations declarations;
            for (const QString& item : match.captured(2).split(';')) {
                // Splitting at the first colon keeps later ones in the value, as in "image:
                // url(:/a.png)". The blank piece after a last semicolon has no colon and is
                // dropped.
                const qsizetype colon = item.indexOf(':');
                if (colon > 0) {
                    declarations.insert(item.left(colon).trimmed(), item.mid(colon + 1).trimmed());
                }
            }
            for (const QString& selector : match.captured(1).split(',')) {
                // Line breaks and repeated spaces are collapsed so that differently laid out
                // selectors share one entry.
                Declarations& target = rules[selector.simplified()];
                target.insert(declarations);
            }
        }
    }
    return rules;
}

// Understands "transparent", rgb() and rgba() with whole numbers, and "#" colours. Alpha runs from
// 0 to 255, so 128 is about half; a fraction or a percentage doesn't match and gives no colour.
std::optional<QColor> ParseColour(const QString& value) {
    static const QRegularExpression rgba(QStringLiteral(
        "rgba?\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    // Only the first word counts for the other forms, so "#202020 url(a.png)" still gives #202020.
    // The rgba pattern gets the whole value because its arguments may contain spaces.
    const QString first = value.section(' ', 0, 0);
    if (first == QStringLiteral("transparent")) {
        return QColor(0, 0, 0, 0);
    }
    if (const auto m = rgba.match(value); m.hasMatch()) {
        const int alpha = m.captured(4).isEmpty() ? 255 : m.captured(4).toInt();
        return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), alpha);
    }
    const QColor colour = QColor::fromString(first);
    // QColor also knows names such as "white"; the "#" test keeps those out, so they count as no
    // colour.
    return first.startsWith('#') && colour.isValid() ? std::optional(colour) : std::nullopt;
}

std::optional<QColor> Background(const Declarations& d) {
    for (const char* key : {"background-color", "background"}) {
        if (d.contains(QLatin1String(key))) {
            return ParseColour(d.value(QLatin1String(key)));
        }
    }
    return std::nullopt;
}

// Blends top over bottom by the alpha of top; bottom is treated as opaque and the result is. White
// with alpha 128 over black gives 128 in each channel.
QColor Over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    auto mix = [a](int t, int b) { return static_cast<int>(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                  mix(top.blue(), bottom.blue()));
}

struct Parts {
    QString type;  // QPushButton
    QString base;  // QPushButton[skinrole="nav"] (or a descendant selector)
    QString state; // :checked:hover, or empty
};

// "QListWidget::item:selected" gives the state ":selected", with "QListWidget::item" as both base
// and type. For a descendant selector the type is that of the last element: "QFrame#bar QLabel"
// gives "QLabel".
Parts Split(const QString& selector) {
    // A state never starts inside the "::" of a subcontrol.
    static const QRegularExpression states(QStringLiteral("(?<!:)((?::[a-z-]+)+)$"));
    const auto m = states.match(selector);
    Parts parts;
    parts.state = m.hasMatch() ? m.captured(1) : QString();
    parts.base = selector.left(selector.size() - parts.state.size());
    parts.type = parts.base.section(' ', -1).section('[', 0, 0).section('#', 0, 0);
    return parts;
}

// Names are compared exactly, so a new kind of text widget yields no pairs until it is listed
// here.
bool ShowsText(const QString& type) {
    static const QStringList types = {QStringLiteral("QLabel"),
                                      QStringLiteral("QPushButton"),
                                      QStringLiteral("QCheckBox"),
                                      QStringLiteral("QRadioButton"),
                                      QStringLiteral("QLineEdit"),
                                      QStringLiteral("QComboBox"),
                                      QStringLiteral("QListWidget"),
                                      QStringLiteral("QToolTip"),
                                      QStringLiteral("QHeaderView::section"),
                                      QStringLiteral("QAbstractItemView"),
                                      QStringLiteral("QTreeView"),
                                      QStringLiteral("QListView"),
                                      QStringLiteral("QListWidget::item")};
    return types.contains(type);
}

// Parts of a control (a slider's groove, a check box's box) hold no text of their own.
bool IsSubControl(const QString& base) {
    return base.contains(QStringLiteral("::")) && !base.endsWith(QStringLiteral("::item")) &&
           !base.endsWith(QStringLiteral("::section"));
}

// A fill without a border and nothing else is a line (a rule, an accent bar), not a surface.
bool IsSurface(const QString& type, const Declarations& d) {
    // Exactly two declarations count as a line, so adding a third, such as a height, turns the
    // rule into a surface.
    const bool line = d.size() == 2 && d.value(QStringLiteral("border")) == QStringLiteral("none");
    return !line &&
           (type == QStringLiteral("QWidget") || type == QStringLiteral("QStackedWidget") ||
            type == QStringLiteral("QListWidget") || type == QStringLiteral("QTreeView") ||
            type == QStringLiteral("QListView"));
}

// The first of the selectors that the property is set for, as Qt's cascade mostly finds it:
// the state of this selector, the selector, the state on its type, the type, everything.
std::optional<QString> Cascade(const Rules& rules, const Parts& p, const QString& key) {
    const QStringList chain = {p.base + p.state, p.base, p.type + p.state, p.type,
                               QStringLiteral("*")};
    for (const QString& selector : chain) {
        const auto rule = rules.constFind(selector);
        if (rule != rules.cend() && rule->contains(key)) {
            return rule->value(key);
        }
    }
    return std::nullopt;
}

// Differs from Cascade in leaving out "*" and in passing over a background that ParseColour can't
// read. No result means that whatever lies beneath shows through.
std::optional<QColor> CascadeBackground(const Rules& rules, const Parts& p) {
    const QStringList chain = {p.base + p.state, p.base, p.type + p.state, p.type};
    for (const QString& selector : chain) {
        const auto rule = rules.constFind(selector);
        if (rule != rules.cend()) {
            if (const auto colour = Background(*rule)) {
                return colour;
            }
        }
    }
    return std::nullopt;
}

// Takes only stateless rules with an opaque fill, each colour once. If there are none, text
// without an opaque background of its own produces no pairs.
std::vector<QColor> Surfaces(const Rules& rules) {
    std::vector<QColor> surfaces;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const Parts p = Split(it.key());
        if (p.state.isEmpty() && !it.key().contains(QStringLiteral("::")) &&
            IsSurface(p.type, *it)) {
            const auto colour = Background(*it);
            if (colour && colour->alpha() == 255 &&
                std::find(surfaces.begin(), surfaces.end(), *colour) == surfaces.end()) {
                surfaces.push_back(*colour);
            }
        }
    }
    return surfaces;
}

// Relative luminance as WCAG uses it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. Black gives 0, white 1.
double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

void AddPairs(std::vector<ContrastPair>& out, const QString& name, const QColor& text,
              const std::optional<QColor>& background, const std::vector<QColor>& surfaces) {
    if (background && background->alpha() == 255) {
        out.push_back({name, text, *background, ContrastRatio(text, *background)});
        return;
    }
    for (const QColor& surface : surfaces) {
        // A fully transparent background blends to the surface itself, the same as having no
        // background.
        const QColor under = background ? Over(*background, surface) : surface;
        out.push_back({name, text, under, ContrastRatio(text, under)});
    }
}

} // namespace

// The order of the arguments doesn't matter. Black and white give 1.05 / 0.05 = 21, equal colours
// 1; the 0.05 also keeps the divisor above zero.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<ContrastPair> TextContrasts(const QStringList& sheets) {
    const Rules rules = Parse(sheets);
    const std::vector<QColor> surfaces = Surfaces(rules);
    std::vector<ContrastPair> pairs;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const Parts p = Split(it.key());
        // "*" names no widget type but sets the default text colour, so it is let through
        // explicitly.
        if (IsSubControl(p.base) || (!ShowsText(p.type) && it.key() != QStringLiteral("*"))) {
            continue;
        }
        const auto text = Cascade(rules, p, QStringLiteral("color"));
        if (const auto colour = text ? ParseColour(*text) : std::nullopt) {
            AddPairs(pairs, it.key(), *colour, CascadeBackground(rules, p), surfaces);
        }
        // Selection colours are read from this rule alone, without the cascade, so a pair arises
        // only where one selector sets both.
        const auto selected = it->value(QStringLiteral("selection-color"));
        const auto under = ParseColour(it->value(QStringLiteral("selection-background-color")));
        if (const auto colour = ParseColour(selected); colour && under) {
            AddPairs(pairs, it.key() + QStringLiteral(" (selection)"), *colour, under, surfaces);
        }
    }
    return pairs;
}

} // namespace mirab::test
