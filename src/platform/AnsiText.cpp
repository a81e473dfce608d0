#include "AnsiText.h"

#include <cstdlib>
#include <iconv.h>
#include <memory>
#include <uninorm.h>

namespace mirab::platform {

namespace {

constexpr std::string_view kDefaultCodePage = "CP1252";

struct LanguageCodePage {
    std::string_view language;
    std::string_view codePage;
};

// Windows' system code page of each language whose page is not 1252.
constexpr LanguageCodePage kCodePages[] = {
    {"ja", "CP932"},  {"ko", "CP949"},  {"th", "CP874"},  {"vi", "CP1258"}, {"ru", "CP1251"},
    {"uk", "CP1251"}, {"be", "CP1251"}, {"bg", "CP1251"}, {"mk", "CP1251"}, {"sr", "CP1251"},
    {"kk", "CP1251"}, {"pl", "CP1250"}, {"cs", "CP1250"}, {"sk", "CP1250"}, {"hu", "CP1250"},
    {"sl", "CP1250"}, {"hr", "CP1250"}, {"ro", "CP1250"}, {"sq", "CP1250"}, {"bs", "CP1250"},
    {"el", "CP1253"}, {"tr", "CP1254"}, {"az", "CP1254"}, {"he", "CP1255"}, {"ar", "CP1256"},
    {"fa", "CP1256"}, {"ur", "CP1256"}, {"lt", "CP1257"}, {"lv", "CP1257"}, {"et", "CP1257"},
};

std::string_view ChineseCodePage(std::string_view territory) {
    return territory == "TW" || territory == "HK" || territory == "MO" ? "CP950" : "CP936";
}

struct IconvCloser {
    void operator()(void* cd) const { ::iconv_close(static_cast<iconv_t>(cd)); }
};

// One code point in UTF-16 units; a lone surrogate stands alone and will not encode.
std::size_t CharacterUnits(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool pairFollows =
        at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return high && pairFollows ? 2 : 1;
}

std::string EncodeCharacter(iconv_t cd, std::u16string_view character) {
    char out[16];
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(character.data()));
    std::size_t inLeft = character.size() * sizeof(char16_t);
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
        return "?";
    }
    return std::string(out, outPtr);
}

std::u16string Precomposed(std::u16string_view text) {
    std::size_t length = 0;
    std::unique_ptr<uint16_t, decltype(&std::free)> composed(
        u16_normalize(UNINORM_NFC, reinterpret_cast<const uint16_t*>(text.data()), text.size(),
                      nullptr, &length),
        &std::free);
    if (!composed) {
        return std::u16string(text);
    }
    return std::u16string(reinterpret_cast<const char16_t*>(composed.get()), length);
}

} // namespace

std::string AnsiCodePageForLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, end);
    const std::size_t underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view{} : name.substr(underscore + 1);
    if (language == "zh") {
        return std::string(ChineseCodePage(territory));
    }
    if (language == "sr" && locale.find("@latin") != std::string_view::npos) {
        return "CP1250";
    }
    for (const LanguageCodePage& entry : kCodePages) {
        if (entry.language == language) {
            return std::string(entry.codePage);
        }
    }
    return std::string(kDefaultCodePage);
}

std::string UserAnsiCodePage() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return AnsiCodePageForLocale(value);
        }
    }
    return std::string(kDefaultCodePage);
}

std::string ToAnsiText(std::u16string_view text, std::string_view codePage, std::size_t maxBytes) {
    std::string target(codePage);
    iconv_t raw = ::iconv_open(target.c_str(), "UTF-16LE");
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        raw = ::iconv_open("CP1252", "UTF-16LE");
    }
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    const std::unique_ptr<void, IconvCloser> cd(raw);
    const std::u16string composed = Precomposed(text);
    std::string result;
    for (std::size_t at = 0; at < composed.size();) {
        const std::size_t units = CharacterUnits(composed, at);
        const std::string encoded =
            EncodeCharacter(raw, std::u16string_view(composed).substr(at, units));
        if (result.size() + encoded.size() > maxBytes) {
            break;
        }
        result += encoded;
        at += units;
    }
    return result;
}

} // namespace mirab::platform
