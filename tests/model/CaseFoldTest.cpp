#include "model/CaseFold.h"

#include <gtest/gtest.h>

namespace mirab {
namespace {

TEST(CaseFold, LettersOfManyScriptsMatchTheirOtherCase) {
    const std::pair<std::u16string_view, std::u16string_view> equal[] = {
        {u"Macro1", u"MACRO1"},
        {u"\u00C9T\u00C9", u"\u00E9t\u00E9"},           // Latin-1: ÉTÉ
        {u"\u00DE\u0178", u"\u00FE\u00FF"},             // Þ, Ÿ (which folds out of Latin-1)
        {u"\u0100\u0141\u017F", u"\u0101\u0142s"},      // Ā, Ł, long s
        {u"\u03A3\u03C2\u03A9", u"\u03C3\u03C3\u03C9"}, // Σ, final ς, Ω
        {u"\u0416\u0401\u0460", u"\u0436\u0451\u0461"}, // Ж, Ё, Ѡ
        {u"\u0531\u0556", u"\u0561\u0586"},             // Armenian
        {u"\uFF21\uFF3A", u"\uFF41\uFF5A"},             // fullwidth A, Z
        {u"\u212A", u"k"},                              // Kelvin sign
        {u"\u1E9E", u"\u00DF"},                         // capital sharp s
        {u"\U0001F600", u"\U0001F600"},                 // outside the BMP: unchanged
    };
    for (const auto& [a, b] : equal) {
        EXPECT_TRUE(EqualIgnoringCase(a, b));
    }
    const std::pair<std::u16string_view, std::u16string_view> different[] = {
        {u"Macro1", u"Macro12"},
        {u"\u00DF", u"ss"},
        {u"\u0130", u"i"},
        {u"\u00E4", u"a"},
        {u"1", u"!"},
        {u"_", u"\u007F"},
        {u"@", u"`"},
        {u"\u0101", u"\u0102"},
    };
    for (const auto& [a, b] : different) {
        EXPECT_FALSE(EqualIgnoringCase(a, b));
    }
}

} // namespace
} // namespace mirab
