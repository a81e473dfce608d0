#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace mirab::cli {

// Streams indented JSON; callers pair every Begin with its End.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginObject(std::string_view key = {});
    void EndObject();
    void BeginArray(std::string_view key = {});
    void EndArray();

    void Field(std::string_view key, std::int64_t value);
    void Field(std::string_view key, std::string_view text);
    void Field(std::string_view key, const char* text) { Field(key, std::string_view(text)); }
    void Flag(std::string_view key, bool value);
    void Element(std::int64_t value);
    void Element(std::string_view text);

private:
    void Open(std::string_view key, char bracket);
    void Close(char bracket);
    void Prefix(std::string_view key);
    void WriteString(std::string_view text);

    std::ostream& out_;
    std::vector<bool> firstInScope_;
};

} // namespace mirab::cli
