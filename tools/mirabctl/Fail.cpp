#include "Commands.h"

#include <charconv>
#include <iostream>

namespace mirab::cli {

int Fail(std::string_view message) {
    std::cerr << "mirabctl: " << message << '\n';
    return 2;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace mirab::cli
