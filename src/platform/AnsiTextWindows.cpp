#include "AnsiText.h"
#include "AnsiTextCharacters.h"

#include <charconv>
#include <windows.h>

namespace mirab::platform {

namespace {

// "CP1252" as 1252; an unknown or uninstalled page as 1252.
UINT CodePageNumber(std::string_view codePage) {
    UINT number = 0;
    if (codePage.starts_with("CP")) {
        const char* end = codePage.data() + codePage.size();
        const auto [at, ec] = std::from_chars(codePage.data() + 2, end, number);
        if (ec == std::errc() && at == end && ::IsValidCodePage(number)) {
            return number;
        }
    }
    return 1252;
}

std::string Encode(UINT page, std::u16string_view character) {
    const auto* wide = reinterpret_cast<const wchar_t*>(character.data());
    const int units = static_cast<int>(character.size());
    char out[16];
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, units, out,
                                             sizeof out, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return {};
    }
    return std::string(out, static_cast<std::size_t>(length));
}

} // namespace

std::string UserAnsiCodePage() {
    return "CP" + std::to_string(::GetACP());
}

namespace ansi {

std::u16string Precomposed(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int units = static_cast<int>(text.size());
    int size = ::NormalizeString(NormalizationC, wide, units, nullptr, 0);
    // The estimate may be short; the call says so and gives a better one.
    for (int attempt = 0; size > 0 && attempt < 4; ++attempt) {
        std::u16string composed(static_cast<std::size_t>(size), u'\0');
        const int length = ::NormalizeString(NormalizationC, wide, units,
                                             reinterpret_cast<wchar_t*>(composed.data()), size);
        if (length > 0) {
            composed.resize(static_cast<std::size_t>(length));
            return composed;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            break;
        }
        size = -length;
    }
    return std::u16string(text);
}

std::vector<std::string> EncodeCharacters(const std::vector<std::u16string_view>& characters,
                                          std::string_view codePage) {
    const UINT page = CodePageNumber(codePage);
    std::vector<std::string> encoded;
    encoded.reserve(characters.size());
    for (const std::u16string_view character : characters) {
        encoded.push_back(Encode(page, character));
    }
    return encoded;
}

} // namespace ansi

} // namespace mirab::platform
