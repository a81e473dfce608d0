#include "platform/AnsiText.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(AnsiText, CutsBeforeTheCharacterThatWouldNotFit) {
    // Ten two-byte characters are 20 bytes: the tenth goes whole.
    const std::u16string kana(10, u'\u3042');
    const std::string cut = ToAnsiText(kana, "CP932", 19);
    EXPECT_EQ(cut.size(), 18u);
    EXPECT_EQ(cut.substr(0, 2), "\x82\xA0");
    EXPECT_EQ(ToAnsiText(u"abcdefghijklmnopqrstuvw", "CP1252", 19), "abcdefghijklmnopqrs");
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

TEST(AnsiText, UserCodePageFollowsTheLocaleVariables) {
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved ? saved : "";
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(UserAnsiCodePage(), "CP949");
    if (saved) {
        ::setenv("LC_ALL", previous.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

} // namespace
} // namespace mirab::platform
