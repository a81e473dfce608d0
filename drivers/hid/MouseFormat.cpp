/*
 * Recognises the vendor interface by its usage page and decodes status reports, working only on
 * the bytes passed in.
 */
#include "MouseFormat.h"

namespace mirab::hid {

namespace {

constexpr std::uint8_t kLongItem = 0xFE;
constexpr std::uint8_t kUsagePageItem = 0x04;

} // namespace

bool IsVendorUsagePage(unsigned usagePage) {
    return usagePage >= 0xFF00 && usagePage <= 0xFFFF;
}

// Walks the descriptor item by item; one cut short ends the walk with false.
bool DescribesVendorInterface(std::span<const std::uint8_t> descriptor) {
    std::size_t at = 0;
    while (at < descriptor.size()) {
        const std::uint8_t prefix = descriptor[at];
        if (prefix == kLongItem) {
            if (at + 1 >= descriptor.size()) {
                return false;
            }
            // A long item has a prefix, a size byte and a tag byte before its data, hence the 3.
            at += 3 + descriptor[at + 1];
            continue;
        }
        // The two low bits give the data size, with 3 meaning 4 bytes.
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (at + size >= descriptor.size()) {
            return false;
        }
        if ((prefix & 0xFC) == kUsagePageItem) {
            unsigned page = 0;
            for (std::size_t i = size; i > 0; --i) {
                // Data is stored low byte first, so it is read from the end: 06 00 FF gives page
                // 0xFF00.
                page = page << 8 | descriptor[at + i];
            }
            if (IsVendorUsagePage(page)) {
                return true;
            }
        }
        at += 1 + size;
    }
    return false;
}

std::optional<std::uint32_t> ParseStatusReport(std::span<const std::uint8_t> report) {
    // Bytes past the fifth are ignored. As an example, 07 34 12 00 80 gives 0x80001234.
    if (report.size() < kStatusReportLength || report[0] != kStatusReportId) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(report[1]) | static_cast<std::uint32_t>(report[2]) << 8 |
           static_cast<std::uint32_t>(report[3]) << 16 |
           static_cast<std::uint32_t>(report[4]) << 24;
}

} // namespace mirab::hid
