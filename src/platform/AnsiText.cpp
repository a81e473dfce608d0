#include "AnsiText.h"

#include "AnsiTextCharacters.h"

#include <vector>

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

// The longest form of one character: two bytes in the double-byte pages, else one.
std::size_t MaxCharacterBytes(std::string_view codePage) {
    for (const std::string_view page : {"CP932", "CP936", "CP949", "CP950"}) {
        if (codePage == page) {
            return 2;
        }
    }
    return 1;
}

// One code point in UTF-16 units; a lone surrogate stands alone and will not encode.
std::size_t CharacterUnits(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool pairFollows =
        at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return high && pairFollows ? 2 : 1;
}

std::vector<std::u16string_view> Characters(std::u16string_view text) {
    std::vector<std::u16string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t units = CharacterUnits(text, at);
        characters.push_back(text.substr(at, units));
        at += units;
    }
    return characters;
}

// C1 controls and private-use characters carry no agreed character: Windows gives them
// bytes the page leaves unassigned, iconv none. Both systems send '?' for them.
bool HasNoAgreedForm(std::u16string_view character) {
    const char16_t unit = character[0];
    return (unit >= 0x80 && unit <= 0x9F) || (unit >= 0xE000 && unit <= 0xF8FF);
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

namespace {

struct AnsiCharacter {
    std::u16string_view character;
    std::string_view bytes; // "?" where the page has no exact form
};

// Each character of the precomposed text with the bytes it is sent as. The views point
// into composed and encoded, which the caller keeps.
std::vector<AnsiCharacter> AnsiCharacters(const std::u16string& composed,
                                          std::vector<std::string>& encoded,
                                          std::string_view codePage) {
    const std::vector<std::u16string_view> characters = Characters(composed);
    encoded = ansi::EncodeCharacters(characters, codePage);
    const std::size_t longest = MaxCharacterBytes(codePage);
    std::vector<AnsiCharacter> result;
    for (std::size_t i = 0; i < characters.size() && i < encoded.size(); ++i) {
        const bool exact =
            !encoded[i].empty() && encoded[i].size() <= longest && !HasNoAgreedForm(characters[i]);
        result.push_back({characters[i], exact ? std::string_view(encoded[i]) : "?"});
    }
    return result;
}

} // namespace

std::string ToAnsiText(std::u16string_view text, std::string_view codePage, std::size_t maxBytes) {
    const std::u16string composed = ansi::Precomposed(text);
    std::vector<std::string> encoded;
    std::string result;
    for (const AnsiCharacter& character : AnsiCharacters(composed, encoded, codePage)) {
        if (result.size() + character.bytes.size() > maxBytes) {
            break;
        }
        result += character.bytes;
    }
    return result;
}

std::u16string AsSentText(std::u16string_view text, std::string_view codePage) {
    const std::u16string composed = ansi::Precomposed(text);
    std::vector<std::string> encoded;
    std::u16string result;
    for (const AnsiCharacter& character : AnsiCharacters(composed, encoded, codePage)) {
        const bool lost = character.bytes == "?" && character.character != u"?";
        result += lost ? std::u16string_view(u"?") : character.character;
    }
    return result;
}

} // namespace mirab::platform
