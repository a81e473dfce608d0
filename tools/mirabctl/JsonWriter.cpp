#include "JsonWriter.h"

#include <cstdio>

namespace mirab::cli {

void JsonWriter::Prefix(std::string_view key) {
    if (!firstInScope_.empty()) {
        out_ << (firstInScope_.back() ? "\n" : ",\n");
        firstInScope_.back() = false;
        out_ << std::string(2 * firstInScope_.size(), ' ');
    }
    if (!key.empty()) {
        WriteString(key);
        out_ << ": ";
    }
}

void JsonWriter::Open(std::string_view key, char bracket) {
    Prefix(key);
    out_ << bracket;
    firstInScope_.push_back(true);
}

void JsonWriter::Close(char bracket) {
    const bool empty = firstInScope_.back();
    firstInScope_.pop_back();
    if (!empty) {
        out_ << '\n' << std::string(2 * firstInScope_.size(), ' ');
    }
    out_ << bracket;
    if (firstInScope_.empty()) {
        out_ << '\n';
    }
}

void JsonWriter::BeginObject(std::string_view key) {
    Open(key, '{');
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray(std::string_view key) {
    Open(key, '[');
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Field(std::string_view key, std::int64_t value) {
    Prefix(key);
    out_ << value;
}

void JsonWriter::Field(std::string_view key, std::string_view text) {
    Prefix(key);
    WriteString(text);
}

void JsonWriter::Flag(std::string_view key, bool value) {
    Prefix(key);
    out_ << (value ? "true" : "false");
}

void JsonWriter::Element(std::int64_t value) {
    Field({}, value);
}
void JsonWriter::Element(std::string_view text) {
    Field({}, text);
}

void JsonWriter::WriteString(std::string_view text) {
    out_ << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ << '\\' << c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out_ << escaped;
        } else {
            out_ << c;
        }
    }
    out_ << '"';
}

} // namespace mirab::cli
