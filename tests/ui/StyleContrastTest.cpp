#include "StyleContrast.h"

#include <QFile>

#include <gtest/gtest.h>

namespace mirab::test {

namespace {

QString Sheet(const char* name) {
    QFile in(QStringLiteral(MIRAB_SOURCE_RES "/") + QLatin1String(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(in.readAll());
}

TEST(StyleContrast, RatioFollowsWcag) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor("#777777"), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor("#777777")), 4.48, 0.01);
}

// The check itself: a grey label without a background of its own is measured on every
// surface, a state inherits the colour its selector sets, a translucent highlight is laid
// over the surface below it.
TEST(StyleContrast, FindsWhereTextSits) {
    const auto pairs = TextContrasts(
        {QStringLiteral("QWidget[skinrole=\"a\"] { background-color: #000000; }\n"
                        "QWidget[skinrole=\"b\"] { background-color: #ffffff; }\n"
                        "QLabel[skinrole=\"grey\"] { color: #808080; }\n"
                        "QPushButton { color: #101010; background-color: #f0f0f0; }\n"
                        "QPushButton:checked { background-color: rgba(0, 0, 0, 128); }\n")});
    std::vector<std::string> seen;
    for (const ContrastPair& pair : pairs) {
        seen.push_back(
            (pair.selector + ' ' + pair.text.name() + ' ' + pair.background.name()).toStdString());
    }
    const std::vector<std::string> expected = {
        "QLabel[skinrole=\"grey\"] #808080 #000000",
        "QLabel[skinrole=\"grey\"] #808080 #ffffff",
        "QPushButton #101010 #f0f0f0",
        "QPushButton:checked #101010 #000000",
        "QPushButton:checked #101010 #7f7f7f",
    };
    EXPECT_EQ(seen, expected);
}

void ExpectReadable(const QStringList& sheets) {
    const auto pairs = TextContrasts(sheets);
    EXPECT_GT(pairs.size(), 40u); // the sheets were read and have their text rules
    for (const ContrastPair& pair : pairs) {
        EXPECT_GE(pair.ratio, 4.5)
            << pair.selector.toStdString() << ": " << pair.text.name().toStdString() << " on "
            << pair.background.name().toStdString() << " is " << pair.ratio << ":1";
    }
}

TEST(StyleContrast, DarkThemeTextReachesAa) {
    ExpectReadable({Sheet("style.qss")});
}

TEST(StyleContrast, HighContrastThemeTextReachesAa) {
    ExpectReadable({Sheet("style.qss"), Sheet("style-high-contrast.qss")});
}

} // namespace

} // namespace mirab::test
