/*
 * Converts between the simulator's text and binary values: reports as hex pairs, status words as
 * exactly eight digits. Output is lower case while parsing takes either case, and malformed input
 * gives nullopt, not a partial value.
 */
#include "SimProtocol.h"

namespace mirab::hid::sim {

namespace {

constexpr char kDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    // Two digits make a byte, so an odd length is refused. Empty text passes and gives an empty
    // vector.
    if (text.size() % 2 != 0 || text.size() / 2 > kMaxReport) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string FormatWord(std::uint32_t word) {
    std::string text(8, '0');
    // Filled from the last digit back, which keeps the leading zeros ParseWord insists on: 0x1A2B
    // becomes 00001a2b.
    for (int i = 7; i >= 0; --i, word >>= 4) {
        text[static_cast<std::size_t>(i)] = kDigits[word & 0x0F];
    }
    return text;
}

std::optional<std::uint32_t> ParseWord(std::string_view text) {
    // Eight digits fill 32 bits exactly, so the shifts below lose nothing.
    if (text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t word = 0;
    for (const char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        word = word << 4 | static_cast<std::uint32_t>(digit);
    }
    return word;
}

// Cuts at the first space only; later ones stay in the rest. Both views point into the caller's
// text, which must outlive them.
std::pair<std::string_view, std::string_view> SplitVerb(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, space), line.substr(space + 1)};
}

} // namespace mirab::hid::sim
