#pragma once

#include <cstdint>
#include <span>

namespace mirab {

// FNV-1a of the bytes: tells copies apart, not an adversary's forgery.
std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes);

} // namespace mirab
