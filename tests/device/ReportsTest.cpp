/*
 * Checks, byte by byte, the reports that SettingsReports builds from a settings block. A test
 * edits the shared settings, takes a Snapshot, sends from it and reads back what the fake driver
 * logged. The log keeps growing, so a test that loops over cases clears it before each one.
 */
#include "DeviceFixture.h"

#include "device/ApplyRequest.h"
#include "device/SettingsReports.h"
#include "model/Utf16.h"

#include <chrono>

namespace mirab::test {
namespace {

using device::Report;
using namespace std::chrono_literals;

constexpr std::uint8_t kKeyA = 4;

// Reports built from the factory settings and sent over the fake cable link.
class ReportsTest : public DeviceFixture {
protected:
    ReportsTest() { Start(1, 1); }

    std::vector<Report> SentBytes() const {
        std::vector<Report> reports;
        for (const DriverCall& call : log.Sent()) {
            // Each SetFeature call has one argument, which must equal the number of bytes passed.
            EXPECT_EQ(call.args,
                      std::vector<std::int32_t>{static_cast<std::int32_t>(call.bytes.size())});
            reports.push_back(call.bytes);
        }
        return reports;
    }
    // Expects exactly one report since the last Clear. An empty log fails the check but still
    // returns an empty Report, so callers that index the result rely on a report having been sent.
    Report Only() const {
        const auto reports = SentBytes();
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? Report{} : reports[0];
    }
    ButtonEntry& Button(int p, int j) { return Profile(p).buttons[j]; }
    // Nothing limits the copy: the list must fit the 46 actions an entry holds.
    void MakeMacro(ButtonEntry& entry, std::initializer_list<MacroAction> actions) {
        entry.functionCode = kFunctionMacro;
        entry.macroActionCount = static_cast<std::uint16_t>(actions.size());
        std::copy(actions.begin(), actions.end(), entry.macroActions);
    }
    std::vector<std::uint8_t> Pairs(const Report& macro) const {
        // Byte 28 counts the pairs, which start at byte 29 with two bytes each. The cap of 50
        // keeps the range inside the 129-byte report: 29 + 2 * 50 = 129.
        return {macro.begin() + 29, macro.begin() + 29 + 2 * std::min<int>(macro[28], 50)};
    }

    // Constructed before the constructor body calls Start. The pause of 0 ms adds no wait between
    // reports.
    device::SettingsReports reports{link, 0ms, "CP1252"};
};

struct DpiCase {
    std::int32_t value;
    std::uint8_t code;
    bool high;
};

TEST_F(ReportsTest, DpiReportCodesAndMasks) {
    // 50 and 51 lie on either side of the change from low to high range. 101 and 5000 get the code
    // of 100, and 0 gets the code of 1.
    const DpiCase cases[kDpiLevelCount] = {
        {50, 115, false}, {51, 57, true}, {100, 115, true}, {101, 115, true},
        {1, 4, false},    {8, 18, false}, {0, 4, false},    {5000, 115, true}, // foreign values
    };
    {
        auto s = settings.Lock();
        ProfileRecord& p = s->profiles[3];
        for (int i = 0; i < kDpiLevelCount; ++i) {
            p.dpiValues[i] = cases[i].value;
            // Level 2 therefore counts as disabled, which clears bit 2 of the enabled mask: 0xFB.
            p.dpiLevelEnabled[i] = i == 2 ? 2 : 1; // only 1 counts as enabled
        }
        // Only the low byte, 0x34, reaches the report.
        p.dpiReportByte3 = 0x1234;
        p.currentDpiLevel = 6;
        p.dpiColours[7] = 0x00332211;
    }
    reports.SendDpiReport(*settings.Snapshot(), 3);
    const Report r = Only();
    ASSERT_EQ(r.size(), 50u);
    // The profile goes out counted from 1, so index 3 becomes 4. 0x8E has bits 1, 2, 3 and 7 set,
    // one for each high-range level; bit 2 is among them although that level is disabled.
    EXPECT_EQ((Report{r.begin(), r.begin() + 8}), (Report{4, 50, 4, 0x34, 8, 0xFB, 0x8E, 0x8E}));
    for (int i = 0; i < kDpiLevelCount; ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_EQ(r[8 + i], cases[i].code);
        EXPECT_EQ(r[16 + i], cases[i].code);
        EXPECT_EQ((r[6] >> i) & 1, cases[i].high ? 1 : 0);
    }
    // The current level also counts from 1: 6 goes out as 7.
    EXPECT_EQ(r[24], 7);
    EXPECT_EQ((Report{r.begin() + 25, r.begin() + 28}), (Report{0xFF, 0, 0}));
    // Colours take three bytes per level from byte 25, so level 7 starts at 25 + 3 * 7 = 46. The
    // lowest byte of the stored value goes first: 0x00332211 becomes 11 22 33.
    EXPECT_EQ((Report{r.begin() + 46, r.begin() + 49}), (Report{0x11, 0x22, 0x33}));
    EXPECT_EQ(r[49], 1);
}

TEST_F(ReportsTest, AllLevelsEnabledInTheLowRange) {
    {
        auto s = settings.Lock();
        std::fill(std::begin(s->profiles[0].dpiValues), std::end(s->profiles[0].dpiValues), 20);
        std::fill(std::begin(s->profiles[0].dpiLevelEnabled),
                  std::end(s->profiles[0].dpiLevelEnabled), 1);
    }
    reports.SendDpiReport(*settings.Snapshot(), 0);
    const Report r = Only();
    EXPECT_EQ(r[5], 0xFF);
    EXPECT_EQ(r[6], 0);
    EXPECT_EQ(r[7], 0);
}

TEST_F(ReportsTest, LightingReport) {
    struct Case {
        std::int32_t mode, brightness, speed;
        std::uint8_t byte4, byte5;
    };
    const Case cases[] = {
        {3, 2, 5, 4, 8},
        {1, 6, 5, 4, 6},
        {8, 1, 0, 9, 8},
        {0, 3, 10, 0xFF, 3},
    };
    Profile(1).lightColour = 0x00030201;
    Profile(1).lightDirection = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Only() accepts a single report, so the previous case's must go first.
        log.Clear();
        {
            auto s = settings.Lock();
            s->profiles[1].lightMode = c.mode;
            s->profiles[1].lightBrightness = c.brightness;
            s->profiles[1].breathingSpeed = c.speed;
        }
        reports.SendLightingReport(*settings.Snapshot(), 1);
        // The mode is sent as stored in byte 3, while the profile index 1 goes out as 2. The
        // colour 0x00030201 follows from byte 6, lowest byte first.
        EXPECT_EQ(Only(), (Report{5, 13, 2, static_cast<std::uint8_t>(c.mode), c.byte4, c.byte5, 1,
                                  2, 3, 1, 0, 0, 0}));
    }
}

TEST_F(ReportsTest, PollingRateIntervalCodes) {
    // Indexes 0 to 3 halve the code from 8 to 1; 7 and -1 lie outside and get the code of index 2.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {{0, 8}, {1, 4}, {2, 2},
                                                           {3, 1}, {7, 2}, {-1, 2}};
    for (const auto& [index, code] : cases) {
        SCOPED_TRACE(index);
        log.Clear();
        Profile(4).pollingRateIndex = index;
        reports.SendPollingRateReport(*settings.Snapshot(), 4);
        EXPECT_EQ(Only(), (Report{6, 9, 5, code, 0, 0, 0, 0, 0}));
    }
}

TEST_F(ReportsTest, MacroNumbersCountAcrossProfilesIntoTheButtonReports) {
    MakeMacro(Button(1, 4), {{kKeyA, kMacroPress, 10}});
    MakeMacro(Button(3, 0), {{kKeyA, kMacroPress, 10}});
    {
        ButtonEntry& key = Button(3, 5);
        key.functionCode = kFunctionKey;
        key.keyModifiers = 0x02;
        key.keyUsage = 0x1D;
    }
    const auto block = settings.Snapshot();
    // The macros go first: this numbers them from 1 in profile and button order, and the button
    // reports then carry those numbers.
    reports.SendMacroReports(*block);
    reports.SendButtonReport(*block, 1);
    reports.SendButtonReport(*block, 3);
    const auto sent = SentBytes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ((Report{sent[0].begin(), sent[0].begin() + 3}), (Report{9, 129, 1}));
    EXPECT_EQ((Report{sent[1].begin(), sent[1].begin() + 3}), (Report{9, 129, 2}));

    const Report& profile1 = sent[2];
    ASSERT_EQ(profile1.size(), 77u);
    EXPECT_EQ((Report{profile1.begin(), profile1.begin() + 6}), (Report{8, 77, 2, 2, 0, 0}));
    // Each button takes three bytes from byte 3, so button 4 starts at 3 + 3 * 4 = 15. A macro is
    // 18, 0 and its number; a key, below, is 17, its modifiers and its usage.
    EXPECT_EQ((Report{profile1.begin() + 15, profile1.begin() + 18}), (Report{18, 0, 1}));
    const Report& profile3 = sent[3];
    EXPECT_EQ((Report{profile3.begin() + 3, profile3.begin() + 6}), (Report{18, 0, 2}));
    EXPECT_EQ((Report{profile3.begin() + 18, profile3.begin() + 21}), (Report{17, 0x02, 0x1D}));
    // Position 12's factory function has device bytes 41, 0, 0; the tail stays 0.
    EXPECT_EQ((Report{profile3.begin() + 39, profile3.begin() + 42}), (Report{41, 0, 0}));
    EXPECT_EQ(profile3[75], 0);
    EXPECT_EQ(profile3[76], 0);
    EXPECT_EQ(reports.macroSlots()[1][4], 1);
    EXPECT_EQ(reports.macroSlots()[3][0], 2);
}

// firstPairs holds only the leading bytes to compare, and must not be longer than the two bytes
// per pair that pairCount allows.
struct MacroCase {
    const char* name;
    std::vector<MacroAction> actions;
    std::uint8_t pairCount;
    std::vector<std::uint8_t> firstPairs;
};

TEST_F(ReportsTest, MacroPairs) {
    // Twelve actions have eleven delays between them; the delay after the last is not sent. Ten
    // delays of 610 ms take two pairs each, so the count is 1 + 2 * 10 + 1 = 22.
    std::vector<MacroAction> elevenLong(12, MacroAction{kKeyA, kMacroPress, 610});
    std::vector<std::uint8_t> elevenPairs = {0, kKeyA};
    for (int k = 1; k <= 10; ++k) {
        elevenPairs.insert(elevenPairs.end(), {3, 3, 5, kKeyA}); // 600 ms, then 10 ms
    }
    elevenPairs.insert(elevenPairs.end(), {5, kKeyA}); // the eleventh keeps only 10 ms

    std::vector<MacroAction> overflow(46, MacroAction{kKeyA, kMacroRelease, 300});
    // A pair is the delay before an action in 2 ms units, with 0x80 added for a release, then the
    // key. From 255 ms on, a pair {n, 3} for n * 200 ms goes ahead of it. 300 ms before a release
    // gives {1, 3}, then 100 / 2 = 50 = 0x32, sent as 0xB2.
    const MacroCase cases[] = {
        {"press A, 300 ms, release A",
         {{kKeyA, kMacroPress, 300}, {kKeyA, kMacroRelease, 0}},
         3,
         {0, kKeyA, 1, 3, 0xB2, kKeyA}},
        {"254 ms", {{kKeyA, kMacroPress, 254}, {5, kMacroPress, 0}}, 2, {0, kKeyA, 127, 5}},
        {"255 ms", {{kKeyA, kMacroPress, 255}, {5, kMacroPress, 0}}, 3, {0, kKeyA, 1, 3, 27, 5}},
        {"400 ms leaves no remainder",
         {{kKeyA, kMacroPress, 400}, {5, kMacroPress, 0}},
         3,
         {0, kKeyA, 2, 3, 0, 5}},
        {"eleven long delays", elevenLong, 22, elevenPairs},
        // 46 actions and 10 long delays need 56 pairs; the report holds 50 and says so.
        {"46 actions overflow", overflow, 50, {0x80, kKeyA, 1, 3, 0xB2, kKeyA}},
    };
    for (const MacroCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        {
            auto s = settings.Lock();
            ButtonEntry& e = s->profiles[0].buttons[2];
            // Resets the entry, so that no actions of a longer earlier case stay behind.
            e = ButtonEntry{};
            e.functionCode = kFunctionMacro;
            e.macroActionCount = static_cast<std::uint16_t>(c.actions.size());
            std::copy(c.actions.begin(), c.actions.end(), e.macroActions);
        }
        reports.SendMacroReports(*settings.Snapshot());
        const Report r = Only();
        ASSERT_EQ(r.size(), 129u);
        EXPECT_EQ(r[28], c.pairCount);
        const auto pairs = Pairs(r);
        EXPECT_EQ((std::vector<std::uint8_t>{pairs.begin(), pairs.begin() + c.firstPairs.size()}),
                  c.firstPairs);
    }
}

TEST_F(ReportsTest, MacroHeaderAndName) {
    {
        auto s = settings.Lock();
        ButtonEntry& e = s->profiles[2].buttons[7];
        e.functionCode = kFunctionMacro;
        e.macroRunMode = 0x102;
        e.macroFillByte = 0xAB;
        e.macroRepeatCount = 0;
        e.macroActionCount = 1000; // a foreign value: only 46 actions exist
        SetFieldText(e.macroName, u"Cafe\u0301 \u00FCber alles, really");
    }
    reports.SendMacroReports(*settings.Snapshot());
    const Report r = Only();
    // The run mode 0x102 is cut to its low byte 2, the fill byte appears three times, and a repeat
    // count of 0 goes out as 1.
    EXPECT_EQ((Report{r.begin(), r.begin() + 8}), (Report{9, 129, 1, 2, 0xAB, 0xAB, 0xAB, 1}));
    // Precomposed, in CP1252, cut to 19 bytes, NUL-terminated.
    const std::string name(r.begin() + 8, r.begin() + 28);
    // The literal is split because "b" and "e" are hex digits and would extend the \xFC escape.
    // The explicit length of 20 keeps the NUL in the comparison.
    EXPECT_EQ(name, std::string("Caf\xE9 \xFC"
                                "ber alles, re\0",
                                20));
    EXPECT_EQ(r[28], 46);
}

TEST_F(ReportsTest, ProfileReportAndTheLinkOfEachReport) {
    settings.Lock()->currentProfile = 3;
    reports.SendProfileReport(*settings.Snapshot());
    // A cable arrival moves sending from link 2 to link 1, without a new SettingsReports.
    link.OnCableArrival(0);
    reports.SendProfileReport(*settings.Snapshot());
    const auto sent = log.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (Report{12, 4, 4, 5}));
    EXPECT_EQ(sent[0].link, 2);
    EXPECT_EQ(sent[1].link, 1);
}

TEST_F(ReportsTest, AProfileIndexOutsideTheBlockSendsNothing) {
    const auto block = settings.Snapshot();
    // -1 and 5 are the nearest indexes outside the five profiles, 0 to 4.
    for (int p : {-1, 5, 1000}) {
        EXPECT_EQ(reports.SendDpiReport(*block, p), 0);
        EXPECT_EQ(reports.SendLightingReport(*block, p), 0);
        EXPECT_EQ(reports.SendPollingRateReport(*block, p), 0);
        EXPECT_EQ(reports.SendButtonReport(*block, p), 0);
    }
    EXPECT_TRUE(log.Sent().empty());
}

// A sent report is followed by the pause, a failed one is not.
TEST_F(ReportsTest, PausesOnlyAfterASuccessfulSend) {
    const auto block = settings.Snapshot();
    device::SettingsReports slow(link, 60ms, "CP1252");
    auto started = std::chrono::steady_clock::now();
    slow.SendProfileReport(*block);
    slow.SendProfileReport(*block);
    // Both sends pause, the last one included: 2 * 60 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 120ms);

    // A send result of 0 makes link 2, the one in use here, fail its sends.
    drivers.Setup(2, log, 1, 0);
    device::SettingsReports failing(link, 5000ms, "CP1252");
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(failing.SendProfileReport(*block), 0);
    // Finishing within the 5000 ms pause shows that the failed send skipped it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5000ms);
}

} // namespace
} // namespace mirab::test
