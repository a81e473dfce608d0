#include "AnsiText.h"
#include "AnsiTextCharacters.h"

#include <cstdlib>
#include <iconv.h>
#include <memory>
#include <uninorm.h>

namespace mirab::platform {

namespace {

struct IconvCloser {
    void operator()(void* cd) const { ::iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter OpenConverter(const std::string& to, const std::string& from) {
    const iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

// The input converted whole, or nothing.
std::string Convert(void* cd, std::string_view input) {
    char out[16];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    const auto handle = static_cast<iconv_t>(cd);
    ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || ::iconv(handle, nullptr, nullptr, &outPtr, &outLeft) != 0) {
        return {};
    }
    return std::string(out, outPtr);
}

// Where Windows' table has a form that iconv's lacks or gives otherwise.
struct TableForm {
    std::string_view page;
    char16_t character;
    std::string_view bytes;
};
constexpr TableForm kWindowsForms[] = {
    {"CP1255", u'\u05BA', "\xCA"},    {"CP950", u'\u2550', "\xF9\xF9"},
    {"CP950", u'\u255E', "\xF9\xE9"}, {"CP950", u'\u2561', "\xF9\xEB"},
    {"CP950", u'\u256A', "\xF9\xEA"},
};

const TableForm* WindowsForm(std::string_view page, std::u16string_view character) {
    for (const TableForm& form : kWindowsForms) {
        if (form.page == page && character == std::u16string_view(&form.character, 1)) {
            return &form;
        }
    }
    return nullptr;
}

std::string_view Bytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

} // namespace

std::string UserAnsiCodePage() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return AnsiCodePageForLocale(value);
        }
    }
    return AnsiCodePageForLocale("");
}

namespace ansi {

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

// iconv also knows one-way forms (CP932's yen sign as a backslash) that Windows' table
// lacks: only a form that converts back to the same character counts.
std::vector<std::string> EncodeCharacters(const std::vector<std::u16string_view>& characters,
                                          std::string_view codePage) {
    std::string page(codePage);
    Converter to = OpenConverter(page, "UTF-16LE");
    if (!to) {
        page = "CP1252";
        to = OpenConverter(page, "UTF-16LE");
    }
    const Converter back = OpenConverter("UTF-16LE", page);
    std::vector<std::string> encoded;
    for (const std::u16string_view character : characters) {
        if (const TableForm* form = WindowsForm(page, character)) {
            encoded.emplace_back(form->bytes);
            continue;
        }
        std::string bytes = to && back ? Convert(to.get(), Bytes(character)) : std::string();
        if (!bytes.empty() && Convert(back.get(), bytes) != Bytes(character)) {
            bytes.clear();
        }
        encoded.push_back(std::move(bytes));
    }
    return encoded;
}

} // namespace ansi

} // namespace mirab::platform
