/*
 * Appends JSON text to one string as the calls come in, with no tree behind it. Every value goes
 * out as an optional key followed by its text, and needComma_ tells the next call whether a comma
 * must come first. Opening a bracket clears that flag and closing one sets it, so nesting needs no
 * stack.
 */
#include "JsonLine.h"

#include <cstdio>

namespace mirab::sim {

void JsonLine::Key(std::string_view key) {
    if (needComma_) {
        text_ += ',';
    }
    // An empty key writes the value alone, as array elements and the outermost object need.
    if (!key.empty()) {
        Quoted(key);
        text_ += ':';
    }
}

void JsonLine::Quoted(std::string_view text) {
    text_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            text_ += escaped;
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view value) {
    Key(key);
    text_ += value;
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::Open(std::string_view key, char bracket) {
    Raw(key, std::string_view(&bracket, 1));
    // Raw has just set the flag; left set, the first element would follow a comma.
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::Close(char bracket) {
    text_ += bracket;
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::BeginObject(std::string_view key) {
    return Open(key, '{');
}
JsonLine& JsonLine::EndObject() {
    return Close('}');
}
JsonLine& JsonLine::BeginArray(std::string_view key) {
    return Open(key, '[');
}
JsonLine& JsonLine::EndArray() {
    return Close(']');
}

JsonLine& JsonLine::Number(std::string_view key, std::int64_t value) {
    return Raw(key, std::to_string(value));
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
    return Raw(key, value ? "true" : "false");
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view text) {
    Key(key);
    Quoted(text);
    needComma_ = true;
    return *this;
}

} // namespace mirab::sim
