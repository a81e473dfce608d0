#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mirab::sim {

// Builds compact JSON on one line; callers pair every Begin with its End.
class JsonLine {
public:
    JsonLine& BeginObject(std::string_view key = {});
    JsonLine& EndObject();
    JsonLine& BeginArray(std::string_view key = {});
    JsonLine& EndArray();
    JsonLine& Number(std::string_view key, std::int64_t value);
    JsonLine& Bool(std::string_view key, bool value);
    // Bytes 0x80 and above are taken as Latin-1 characters.
    JsonLine& Text(std::string_view key, std::string_view text);

    const std::string& Str() const { return text_; }

private:
    JsonLine& Raw(std::string_view key, std::string_view value);
    JsonLine& Open(std::string_view key, char bracket);
    JsonLine& Close(char bracket);
    void Key(std::string_view key);
    void Quoted(std::string_view text);

    std::string text_;
    bool needComma_ = false;
};

} // namespace mirab::sim
