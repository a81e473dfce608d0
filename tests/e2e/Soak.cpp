// A soak of the real program against the simulated mouse: random link, battery, DPI,
// profile, lighting, polling and sleep events, failed reports when asked, and random
// clicks on every page. After each step: the window is shown (a link is always up), the
// mouse holds what Config_1.data says once the program has had time to send it, and the
// window answers pings every 200 ms within 50 ms. Resident memory, threads and
// descriptors are compared with what they were after the first minute.
// Run by scripts/soak; not part of the test command.
#include "MacroPagePlaces.h"
#include "OnBoard.h"
#include "PageDriver.h"
#include "Pinger.h"
#include "Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr Offset kPageTabs[] = {{272, 79}, {360, 81}, {440, 79}, {512, 78}};

struct Usage {
    long rssKiB = 0;
    long threads = 0;
    long descriptors = 0;
};

Usage UsageOf(int pid) {
    Usage usage;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            usage.rssKiB = std::atol(line.c_str() + 6);
        } else if (line.starts_with("Threads:")) {
            usage.threads = std::atol(line.c_str() + 8);
        }
    }
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         it != std::filesystem::directory_iterator(); it.increment(ec)) {
        ++usage.descriptors;
    }
    return usage;
}

// What the mouse holds that the settings decide, profile by profile: the DPI levels and
// their values, the lighting mode, the polling rate and the buttons. (A mode the mouse
// chose itself keeps its other lighting values, which a full send would set anew.)
std::vector<std::string> Comparable(const std::string& onBoard) {
    std::vector<std::string> parts{onBoard.substr(0, onBoard.find(','))}; // "profile":N
    for (auto at = onBoard.find("{\"dpi\":"); at != std::string::npos;
         at = onBoard.find("{\"dpi\":", at + 1)) {
        const auto next = onBoard.find("{\"dpi\":", at + 1);
        const std::string profile =
            onBoard.substr(at, next == std::string::npos ? next : next - at);
        const auto lighting = profile.find("\"lighting\":");
        const auto mode = profile.find("\"mode\":", lighting);
        const auto polling = profile.find("\"polling\":");
        const auto macros = profile.find("\"macros\"");
        parts.push_back(profile.substr(0, lighting));
        parts.push_back(profile.substr(mode, profile.find(',', mode) - mode));
        parts.push_back(
            profile.substr(polling, macros == std::string::npos ? macros : macros - polling));
    }
    return parts;
}

// Pings the main window every 200 ms from a thread of its own.
class PingWatch {
public:
    PingWatch(const std::string& display, std::string window) : pinger_(display) {
        thread_ = std::thread([this, window] {
            while (!stop_) {
                const auto answer = pinger_.Ping(window, 1000ms);
                ++pings_;
                const long us = answer ? static_cast<long>(answer->count()) : 1000000;
                slowest_ = std::max<long>(slowest_, us);
                late_ += us > 50000 ? 1 : 0;
                std::this_thread::sleep_for(200ms);
            }
        });
    }
    ~PingWatch() {
        stop_ = true;
        thread_.join();
    }
    long pings() const { return pings_; }
    long late() const { return late_; }
    long slowestUs() const { return slowest_; }

private:
    Pinger pinger_;
    std::atomic<bool> stop_{false};
    std::atomic<long> pings_{0};
    std::atomic<long> late_{0};
    std::atomic<long> slowest_{0};
    std::thread thread_;
};

class Soak {
public:
    Soak(Rig& rig, bool failures, unsigned seed) : rig_(rig), failures_(failures), random_(seed) {}

    // One random step; what it did.
    std::string Step() {
        const int kind = Pick(failures_ ? 12 : 11);
        // (The mouse's own polling changes are left out: it reports a rate where the
        // report carries an interval code, so they never compare.)
        switch (kind) {
        case 0:
            return Link();
        case 1:
            return Command("battery " + std::to_string(1 + Pick(10)) +
                           (Pick(6) == 0 ? " asleep" : " awake"));
        case 2:
            return Command("dpi-level " + std::to_string(1 + Pick(8)));
        case 3:
            return Command("profile " + std::to_string(1 + Pick(5)));
        case 4:
            return Command("light-mode " + std::to_string(Pick(8)));
        case 5:
            return Command("dpi-level " + std::to_string(1 + Pick(8)));
        case 6:
            rig_.ClickInMain(ProfileButton(1 + Pick(5)));
            return "click profile";
        case 7:
            rig_.ClickInMain(kPageTabs[Pick(4)]);
            return "click page tab";
        case 11:
            return Command("fail-next " + std::to_string(1 + Pick(3)));
        default: {
            const Offset spot{220 + Pick(570), 110 + Pick(450)};
            rig_.ClickInMain(spot);
            Settle();
            rig_.X().Run("xdotool key Escape"); // a dialog the click opened
            return "click " + std::to_string(spot.dx) + "," + std::to_string(spot.dy);
        }
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Command(const std::string& command) {
        rig_.Mouse(command);
        return command;
    }

    // Plugs or unplugs a link, never the last one: the window must then always show.
    std::string Link() {
        const bool cable = Pick(2) == 0;
        bool& plugged = cable ? cable_ : receiver_;
        const bool& other = cable ? receiver_ : cable_;
        if (plugged && !other) {
            return "keep the last link";
        }
        plugged = !plugged;
        return Command(std::string(plugged ? "plug " : "unplug ") + (cable ? "cable" : "receiver"));
    }

    Rig& rig_;
    bool failures_;
    std::mt19937 random_;
    bool receiver_ = true;
    bool cable_ = false;
};

// What shows the mouse still taking reports: the report log's length, and the failures
// it has left to give (a failed report is not logged, and its resend comes a second later).
std::pair<std::size_t, int> Activity(Rig& rig) {
    static constexpr std::string_view kFailNext = "\"failNext\":";
    const std::string status = rig.Mouse("status");
    const auto at = status.find(kFailNext);
    return {rig.ReportLog().size(),
            at == std::string::npos ? -1 : std::atoi(status.c_str() + at + kFailNext.size())};
}

// Until neither has changed for a while, the mouse may still be taking reports.
void WaitUntilQuiet(Rig& rig) {
    auto seen = Activity(rig);
    auto since = Clock::now();
    const auto deadline = Clock::now() + 60s;
    while (Clock::now() - since < 1500ms && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        const auto now = Activity(rig);
        if (now != seen) {
            seen = now;
            since = Clock::now();
        }
    }
}

constexpr Offset kMacroCancelButton{645, 524};

// What the program builds once, on first use, is built before the first minute ends, so
// that the growth measured after it is what use adds: every page, the file dialog, the
// about box and a short recording.
void WarmUp(Rig& rig) {
    const PageDriver page(rig);
    for (const Offset tab : kPageTabs) {
        page.Click(tab);
    }
    for (const Offset opener : {kExportButton, kAboutButton}) {
        page.Click(opener);
        Settle();
        page.Keys("Escape");
    }
    page.Click(kMacroPageTab);
    page.Click(kRecordBox);
    page.Keys("a");
    page.Click(kRecordBox);
    page.Click(kMacroCancelButton);
    Settle();
}

int Seconds() {
    const char* text = std::getenv("MIRAB_SOAK_SECONDS");
    return text != nullptr ? std::max(10, std::atoi(text)) : 300;
}

TEST(Soak, RandomEventsAndClicksLoseNothing) {
    const bool failures = std::getenv("MIRAB_SOAK_FAILURES") != nullptr;
    const char* seedText = std::getenv("MIRAB_SOAK_SEED");
    const unsigned seed = seedText != nullptr
                              ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                              : static_cast<unsigned>(std::time(nullptr));
    std::printf("soak: %d s, %s failed reports, seed %u\n", Seconds(),
                failures ? "with" : "without", seed);
    Rig rig;
    Process* app = rig.StartShown();
    ASSERT_TRUE(app);
    const auto window = rig.MainWindow();
    ASSERT_TRUE(window);
    // A reset first, so that the mouse holds the whole file from the start.
    const std::string factory = OnBoardAfterFullReset(rig, rig.SettingsFile());
    rig.ClickInMain(kResetButton);
    ASSERT_TRUE(WaitUntil([&] { return OnBoard(rig.Mouse("status")) == factory; }, 60s));

    PingWatch pings(rig.X().Display(), *window);
    const auto start = Clock::now();
    WarmUp(rig);
    Soak soak(rig, failures, seed);
    const auto end = start + std::chrono::seconds(Seconds());
    std::optional<Usage> baseline;
    Usage firstMinute;
    Usage peak;
    int steps = 0;
    int compared = 0;
    long late = 0;
    while (Clock::now() < end) {
        const std::string step = soak.Step();
        ++steps;
        Settle();
        WaitUntilQuiet(rig);
        const double at = std::chrono::duration<double>(Clock::now() - start).count();
        ASSERT_TRUE(rig.IsViewable(*window))
            << "window hidden after step " << steps << " (" << step << ") at " << at << " s";
        const std::string status = rig.Mouse("status");
        if (status.find("\"awake\":true") != std::string::npos &&
            status.find("\"failNext\":0") != std::string::npos) {
            const std::string expected = OnBoardAfterFullReset(rig, rig.SettingsFile());
            const std::string held = OnBoard(rig.Mouse("status"));
            const auto mouse = Comparable(held);
            const auto disk = Comparable(expected);
            std::string differences;
            for (std::size_t i = 0; i < std::min(mouse.size(), disk.size()); ++i) {
                if (mouse[i] != disk[i]) {
                    differences += "\n  part " + std::to_string(i) + ": mouse " + mouse[i] +
                                   "\n          disk  " + disk[i];
                }
            }
            ASSERT_TRUE(differences.empty() && mouse.size() == disk.size())
                << "mouse and disk differ after step " << steps << " (" << step << ") at " << at
                << " s:" << differences;
            ++compared;
        }
        const Usage usage = UsageOf(app->Pid());
        if (pings.late() > late) {
            late = pings.late();
            std::printf("soak: step %d (%s) at %.0f s: a ping over 50 ms (slowest yet %ld us)\n",
                        steps, step.c_str(), at, pings.slowestUs());
        }
        // A step that raised the resident size by half a MiB or more is named, to find
        // what allocates.
        if (usage.rssKiB - peak.rssKiB >= 512 && peak.rssKiB > 0) {
            std::printf("soak: step %d (%s) at %.0f s: RSS %ld -> %ld KiB\n", steps, step.c_str(),
                        at, peak.rssKiB, usage.rssKiB);
        }
        // Threads and descriptors come and go with what a step opened: the first minute's
        // highest are the bound, its last resident size the base.
        if (Clock::now() - start < 60s) {
            firstMinute.rssKiB = usage.rssKiB;
            firstMinute.threads = std::max(firstMinute.threads, usage.threads);
            firstMinute.descriptors = std::max(firstMinute.descriptors, usage.descriptors);
        } else if (!baseline) {
            baseline = firstMinute;
        }
        peak.rssKiB = std::max(peak.rssKiB, usage.rssKiB);
        peak.threads = std::max(peak.threads, usage.threads);
        peak.descriptors = std::max(peak.descriptors, usage.descriptors);
        if (steps % 20 == 0) {
            std::printf("soak: %.0f s, %d steps, %d compared, RSS %ld KiB, %ld threads, %ld fds, "
                        "%ld pings (%ld late, slowest %ld us)\n",
                        at, steps, compared, usage.rssKiB, usage.threads, usage.descriptors,
                        pings.pings(), pings.late(), pings.slowestUs());
            std::fflush(stdout);
        }
    }
    // What the last steps opened goes before the last measure: a file dialog's threads
    // live on for half a minute after it closes.
    Usage last = UsageOf(app->Pid());
    if (baseline) {
        WaitUntil(
            [&] {
                last = UsageOf(app->Pid());
                return last.threads <= baseline->threads &&
                       last.descriptors <= baseline->descriptors;
            },
            45s);
    }
    std::printf("soak: done: %d steps, %d compared; RSS %ld KiB (after the first minute %ld, peak "
                "%ld), threads %ld (%ld, peak %ld), fds %ld (%ld, peak %ld); %ld pings, %ld over "
                "50 ms, slowest %ld us\n",
                steps, compared, last.rssKiB, baseline ? baseline->rssKiB : 0, peak.rssKiB,
                last.threads, baseline ? baseline->threads : 0, peak.threads, last.descriptors,
                baseline ? baseline->descriptors : 0, peak.descriptors, pings.pings(), pings.late(),
                pings.slowestUs());
    EXPECT_EQ(pings.late(), 0);
    if (baseline) {
        EXPECT_LT(last.rssKiB - baseline->rssKiB, 5 * 1024);
        EXPECT_LE(last.threads, baseline->threads);
        EXPECT_LE(last.descriptors, baseline->descriptors);
    }
}

} // namespace
} // namespace mirab::e2e
