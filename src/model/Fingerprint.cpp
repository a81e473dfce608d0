/*
 * Hashes a byte span with 64-bit FNV-1a; an empty span gives the starting value.
 */
#include "Fingerprint.h"

namespace mirab {

std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

} // namespace mirab
