#include "JsonCheck.h"

#include <cstddef>
#include <cstdint>

namespace mirab::fuzz {

namespace {

// A recursive-descent reader that only says whether the text is well formed.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool Document() {
        SkipSpace();
        if (!Value(0)) {
            return false;
        }
        SkipSpace();
        return at_ == text_.size();
    }

private:
    static constexpr int kMaxDepth = 64;

    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) {
            return false;
        }
        ++at_;
        return true;
    }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\n' || Peek() == '\r' || Peek() == '\t')) {
            ++at_;
        }
    }

    bool Value(int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        switch (Peek()) {
        case '{':
            return Members('{', '}', depth, true);
        case '[':
            return Members('[', ']', depth, false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    bool Members(char open, char close, int depth, bool keyed) {
        Take(open);
        SkipSpace();
        if (Take(close)) {
            return true;
        }
        do {
            SkipSpace();
            if (keyed && !(String() && (SkipSpace(), Take(':')))) {
                return false;
            }
            SkipSpace();
            if (!Value(depth + 1)) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take(close);
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool Digits() {
        const std::size_t start = at_;
        while (Peek() >= '0' && Peek() <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool Number() {
        Take('-');
        if (!Take('0') && !Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            Take('+') || Take('-');
            return Digits();
        }
        return true;
    }

    bool Escape() {
        if (Take('u')) {
            for (int i = 0; i < 4; ++i) {
                const char c = Peek();
                const bool hex =
                    (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                if (!hex) {
                    return false;
                }
                ++at_;
            }
            return true;
        }
        for (const char c : std::string_view("\"\\/bfnrt")) {
            if (Take(c)) {
                return true;
            }
        }
        return false;
    }

    // One UTF-8 sequence of two to four bytes: no overlong forms, surrogates or values
    // past U+10FFFF.
    bool Utf8Sequence() {
        const auto lead = static_cast<std::uint8_t>(text_[at_++]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        if (extra < 0 || lead > 0xF4) {
            return false;
        }
        std::uint32_t cp = lead & (0x3Fu >> extra);
        for (int n = 0; n < extra; ++n) {
            if (AtEnd() || (static_cast<std::uint8_t>(Peek()) & 0xC0) != 0x80) {
                return false;
            }
            cp = cp << 6 | (static_cast<std::uint8_t>(text_[at_++]) & 0x3F);
        }
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        return !overlong && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }

    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (!AtEnd()) {
            const auto c = static_cast<std::uint8_t>(Peek());
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                ++at_;
                if (!Escape()) {
                    return false;
                }
            } else if (c >= 0x80) {
                if (!Utf8Sequence()) {
                    return false;
                }
            } else {
                ++at_;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool IsJsonDocument(std::string_view text) {
    return JsonReader(text).Document();
}

} // namespace mirab::fuzz
