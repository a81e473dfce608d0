#include "TestSystem.h"

#include "platform/AnsiText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mirab::platform {
namespace {

TEST(AnsiText, PrecomposesThenEncodesInTheCodePage) {
    EXPECT_EQ(ToAnsiText(u"Cafe\u0301", "CP1252", 19), "Caf\xE9");
    EXPECT_EQ(ToAnsiText(u"\u00C5ngstr\u00F6m", "CP1252", 19), "\xC5ngstr\xF6m");
    EXPECT_EQ(ToAnsiText(u"\u0416\u0443\u043A", "CP1251", 19), "\xC6\xF3\xEA");
    EXPECT_EQ(ToAnsiText(u"", "CP1252", 19), "");
}

TEST(AnsiText, WritesAQuestionMarkForWhatTheCodePageLacks) {
    EXPECT_EQ(ToAnsiText(u"a\u4E2Db", "CP1252", 19), "a?b");
    EXPECT_EQ(ToAnsiText(u"x\U0001F600y", "CP1252", 19), "x?y"); // one ? per character
    EXPECT_EQ(ToAnsiText(std::u16string(1, u'\xD800') + u"z", "CP1252", 19), "?z");
}

// What the mouse will show of a text: what the page cannot hold is '?', one a character.
TEST(AnsiText, AsSentTextKeepsWhatThePageHoldsAndMarksTheRest) {
    EXPECT_EQ(AsSentText(u"Makro ", "CP1252"), u"Makro ");
    EXPECT_EQ(AsSentText(u"Cafe\u0301 ", "CP1252"), u"Caf\u00E9 ");
    EXPECT_EQ(AsSentText(u"\u041C\u0430\u043A\u0440\u043E\u0441 ", "CP1252"), u"?????? ");
    EXPECT_EQ(AsSentText(u"\u041C\u0430\u043A\u0440\u043E\u0441 ", "CP1251"),
              u"\u041C\u0430\u043A\u0440\u043E\u0441 ");
    EXPECT_EQ(AsSentText(u"\u30DE\u30AF\u30ED ", "CP932"), u"\u30DE\u30AF\u30ED ");
    EXPECT_EQ(AsSentText(u"\uB9E4\uD06C\uB85C ", "CP932"), u"??? ");
    EXPECT_EQ(AsSentText(u"a?\U0001F600", "CP1252"), u"a??");
}

TEST(AnsiText, CutsBeforeTheCharacterThatWouldNotFit) {
    // Ten two-byte characters are 20 bytes: the tenth goes whole.
    const std::u16string kana(10, u'\u3042');
    const std::string cut = ToAnsiText(kana, "CP932", 19);
    EXPECT_EQ(cut.size(), 18u);
    EXPECT_EQ(cut.substr(0, 2), "\x82\xA0");
    EXPECT_EQ(ToAnsiText(u"abcdefghijklmnopqrstuvw", "CP1252", 19), "abcdefghijklmnopqrs");
}

// Where Windows' tables and iconv part, the bytes are Windows' table's exact forms, the
// same on both systems: no one-way forms, no decompositions, nothing for C1 controls or
// private-use characters.
TEST(AnsiText, BothSystemsGiveTheBytesOfWindowsTables) {
    struct Case {
        const char* page;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"CP1252", u"\u0081\u008D\u008F\u0090\u009D", "?????"},       // unassigned bytes
        {"CP1252", u"\u20AC\u0152\u017E", "\x80\x8C\x9E"},            // assigned ones
        {"CP932", u"\u00A5\u203E\u301C\u2212\u2014\u2016", "??????"}, // one-way in iconv
        {"CP932", u"\u00A2\u00A3\u00AC", "???"},
        {"CP932", u"\uFF5E\uFF0D\u2015", "\x81\x60\x81\x7C\x81\x5C"},
        {"CP932", u"\u0080\uF8F0\uE000", "???"},
        {"CP1258", u"\u00C3\u1EA5", "??"},           // iconv decomposes these
        {"CP1258", u"a\u0303\u00E2", "?\xE2"},       // precomposed first: U+00E3
        {"CP1258", u"\u0103\u01B0\u0300", "\xE3?"},  // U+01B0 U+0300 precompose to U+1EEB
        {"CP1258", u"\u01B0\u0301", "?"},            // U+1EE9, not in the table
        {"CP1255", u"\uFB2A\u05D0", "\xF9\xD1\xE0"}, // NFC takes U+FB2A apart
        {"CP936", u"\uE4C6\u4E2D", "?\xD6\xD0"},
        {"CP1255", u"\u05BA", "\xCA"},                  // iconv lacks it
        {"CP950", u"\u2550\u256A", "\xF9\xF9\xF9\xEA"}, // iconv: A2 A4, A2 A6
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToAnsiText(c.text, c.page, 19), c.bytes) << c.page;
    }
}

TEST(AnsiText, AnUnknownCodePageFallsBackTo1252) {
    EXPECT_EQ(ToAnsiText(u"\u00E9", "NO-SUCH-PAGE", 19), "\xE9");
}

TEST(AnsiText, CodePageOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "CP1252"}, {"de_DE", "CP1252"},
        {"C", "CP1252"},           {"", "CP1252"},
        {"ja_JP.UTF-8", "CP932"},  {"zh_CN.UTF-8", "CP936"},
        {"zh_TW.UTF-8", "CP950"},  {"ru_RU.UTF-8", "CP1251"},
        {"pl_PL", "CP1250"},       {"sr_RS@latin", "CP1250"},
        {"el_GR.UTF-8", "CP1253"}, {"tr_TR", "CP1254"},
    };
    for (const auto& [locale, page] : cases) {
        EXPECT_EQ(AnsiCodePageForLocale(locale), page) << locale;
    }
}

#ifndef _WIN32
TEST(AnsiText, UserCodePageFollowsTheLocaleVariables) {
    const std::optional<std::string> saved = test::Environment("LC_ALL");
    test::SetEnvironment("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(UserAnsiCodePage(), "CP949");
    test::SetEnvironment("LC_ALL", saved);
}
#endif

} // namespace
} // namespace mirab::platform
