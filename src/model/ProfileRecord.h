#pragma once

#include "ButtonEntry.h"

#include <cstddef>
#include <cstdint>

namespace mirab {

inline constexpr int kDpiLevelCount = 8;
inline constexpr int kReservedTextUnits = 500;

struct ProfileRecord {
    std::uint8_t reserved0[200];
    char16_t reservedTextA[kReservedTextUnits];
    char16_t reservedTextB[kReservedTextUnits];
    std::int32_t reserved2200; // 420 by default
    std::int32_t reserved2204; // 3
    std::uint8_t reserved2208; // 0
    std::uint8_t reserved2209[3];
    std::int32_t reserved2212; // 6
    std::uint8_t reserved2216[8];
    std::int32_t reserved2224; // 0
    std::int32_t dpiReportByte3;
    std::int32_t dpiReportByte4;
    std::uint8_t reserved2236[8];
    std::int32_t dpiValues[kDpiLevelCount]; // units of 100 CPI
    std::int32_t spareDpiValues[kDpiLevelCount];
    std::int32_t dpiLevelEnabled[kDpiLevelCount];
    std::int32_t lightBrightness;
    std::int32_t breathingSpeed;
    std::int32_t lightAux;
    std::int32_t currentDpiLevel;
    std::int32_t pollingRateIndex;
    std::int32_t lightMode;
    std::uint8_t lightColourIsDefault;
    std::uint8_t reserved2365[3];
    std::int32_t lightDirection;
    std::uint32_t lightColour; // 0x00BBGGRR
    std::uint32_t dpiColours[kDpiLevelCount];
    std::uint32_t spareDpiColours[kDpiLevelCount];
    ButtonEntry buttons[kButtonCount];
};

static_assert(sizeof(ProfileRecord) == 32872);
static_assert(offsetof(ProfileRecord, reserved0) == 0);
static_assert(offsetof(ProfileRecord, reservedTextA) == 200);
static_assert(offsetof(ProfileRecord, reservedTextB) == 1200);
static_assert(offsetof(ProfileRecord, reserved2200) == 2200);
static_assert(offsetof(ProfileRecord, reserved2204) == 2204);
static_assert(offsetof(ProfileRecord, reserved2208) == 2208);
static_assert(offsetof(ProfileRecord, reserved2209) == 2209);
static_assert(offsetof(ProfileRecord, reserved2212) == 2212);
static_assert(offsetof(ProfileRecord, reserved2216) == 2216);
static_assert(offsetof(ProfileRecord, reserved2224) == 2224);
static_assert(offsetof(ProfileRecord, dpiReportByte3) == 2228);
static_assert(offsetof(ProfileRecord, dpiReportByte4) == 2232);
static_assert(offsetof(ProfileRecord, reserved2236) == 2236);
static_assert(offsetof(ProfileRecord, dpiValues) == 2244);
static_assert(offsetof(ProfileRecord, spareDpiValues) == 2276);
static_assert(offsetof(ProfileRecord, dpiLevelEnabled) == 2308);
static_assert(offsetof(ProfileRecord, lightBrightness) == 2340);
static_assert(offsetof(ProfileRecord, breathingSpeed) == 2344);
static_assert(offsetof(ProfileRecord, lightAux) == 2348);
static_assert(offsetof(ProfileRecord, currentDpiLevel) == 2352);
static_assert(offsetof(ProfileRecord, pollingRateIndex) == 2356);
static_assert(offsetof(ProfileRecord, lightMode) == 2360);
static_assert(offsetof(ProfileRecord, lightColourIsDefault) == 2364);
static_assert(offsetof(ProfileRecord, reserved2365) == 2365);
static_assert(offsetof(ProfileRecord, lightDirection) == 2368);
static_assert(offsetof(ProfileRecord, lightColour) == 2372);
static_assert(offsetof(ProfileRecord, dpiColours) == 2376);
static_assert(offsetof(ProfileRecord, spareDpiColours) == 2408);
static_assert(offsetof(ProfileRecord, buttons) == 2440);

} // namespace mirab
