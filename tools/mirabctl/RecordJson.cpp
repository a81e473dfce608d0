#include "RecordJson.h"

#include "model/DisplayText.h"
#include "model/KeyUsageTable.h"
#include "model/Utf16.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace mirab::cli {

namespace {

// Stored colours are 0x00BBGGRR.
std::string ColourText(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

void WriteIntArray(JsonWriter& json, std::string_view key, std::span<const std::int32_t> values,
                   std::int64_t scale = 1) {
    json.BeginArray(key);
    for (const std::int32_t value : values) {
        json.Element(value * scale);
    }
    json.EndArray();
}

void WriteColourArray(JsonWriter& json, std::string_view key,
                      std::span<const std::uint32_t> colours) {
    json.BeginArray(key);
    for (const std::uint32_t colour : colours) {
        json.Element(ColourText(colour));
    }
    json.EndArray();
}

void WriteActions(JsonWriter& json, std::span<const MacroAction> actions) {
    json.BeginArray("actions");
    for (const MacroAction& action : actions) {
        json.BeginObject();
        json.Field("key", action.key);
        json.Field("keyName", ToUtf8(UsageTextId(action.key)));
        json.Field("direction", action.direction == kMacroPress     ? "press"
                                : action.direction == kMacroRelease ? "release"
                                                                    : "unknown");
        json.Field("delayMs", action.delay);
        json.EndObject();
    }
    json.EndArray();
}

std::span<const MacroAction> ValidActions(const MacroAction (&actions)[kMaxMacroActions],
                                          std::int64_t count) {
    const auto valid =
        static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, kMaxMacroActions));
    return std::span(actions, valid);
}

// As the button page labels it: a key by its name id; a macro by its name, which is
// written anyway.
void WriteFunctionText(JsonWriter& json, const ButtonEntry& entry) {
    const FunctionText shown = ButtonFunctionText(entry);
    if (shown.isTextId) {
        json.Field(entry.functionCode == kFunctionKey ? "keyName" : "functionTextId",
                   ToUtf8(shown.text));
    }
}

void WriteButtonJson(JsonWriter& json, const ButtonEntry& entry) {
    json.BeginObject();
    json.Field("buttonIndex", entry.buttonIndex);
    json.Field("functionCode", entry.functionCode);
    WriteFunctionText(json, entry);
    json.Field("functionGroup", entry.functionGroup);
    json.Field("keyUsage", entry.keyUsage);
    json.Field("keyModifiers", entry.keyModifiers);
    json.Field("macroRunMode", entry.macroRunMode);
    json.Field("macroName", ToUtf8(FieldText(entry.macroName)));
    json.Field("macroRepeatCount", entry.macroRepeatCount);
    json.Field("macroActionCount", entry.macroActionCount);
    json.Field("macroLibraryIndex", entry.macroLibraryIndex);
    json.Field("macroFillByte", entry.macroFillByte);
    WriteActions(json, ValidActions(entry.macroActions, entry.macroActionCount));
    json.EndObject();
}

void WriteProfileFields(JsonWriter& json, const ProfileRecord& profile) {
    json.Field("dpiReportByte3", profile.dpiReportByte3);
    json.Field("dpiReportByte4", profile.dpiReportByte4);
    WriteIntArray(json, "dpiValues", profile.dpiValues, 100);
    WriteIntArray(json, "spareDpiValues", profile.spareDpiValues, 100);
    WriteIntArray(json, "dpiLevelEnabled", profile.dpiLevelEnabled);
    json.Field("currentDpiLevel", profile.currentDpiLevel);
    json.Field("pollingRateIndex", profile.pollingRateIndex);
    json.Field("lightMode", profile.lightMode);
    json.Field("lightBrightness", profile.lightBrightness);
    json.Field("breathingSpeed", profile.breathingSpeed);
    json.Field("lightAux", profile.lightAux);
    json.Field("lightColourIsDefault", profile.lightColourIsDefault);
    json.Field("lightDirection", profile.lightDirection);
    json.Field("lightColour", ColourText(profile.lightColour));
    WriteColourArray(json, "dpiColours", profile.dpiColours);
    WriteColourArray(json, "spareDpiColours", profile.spareDpiColours);
    json.Field("reservedTextA", ToUtf8(FieldText(profile.reservedTextA)));
    json.Field("reservedTextB", ToUtf8(FieldText(profile.reservedTextB)));
    json.BeginArray("buttons");
    for (const ButtonEntry& entry : profile.buttons) {
        WriteButtonJson(json, entry);
    }
    json.EndArray();
}

void WriteMacroFields(JsonWriter& json, const MacroRecord& macro) {
    json.Field("name", ToUtf8(FieldText(macro.name)));
    json.Field("repeatCount", macro.repeatCount);
    json.Field("actionCount", macro.actionCount);
    WriteActions(json, ValidActions(macro.actions, macro.actionCount));
}

} // namespace

void WriteSettingsJson(JsonWriter& json, const SettingsBlock& block) {
    json.BeginObject();
    json.Field("kind", "settings");
    json.Field("currentProfile", block.currentProfile);
    json.BeginArray("profiles");
    for (const ProfileRecord& profile : block.profiles) {
        json.BeginObject();
        WriteProfileFields(json, profile);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteProfileJson(JsonWriter& json, const ProfileRecord& profile) {
    json.BeginObject();
    json.Field("kind", "profile");
    WriteProfileFields(json, profile);
    json.EndObject();
}

void WriteMacroJson(JsonWriter& json, const MacroRecord& macro) {
    json.BeginObject();
    json.Field("kind", "macro");
    WriteMacroFields(json, macro);
    json.EndObject();
}

void WriteMacroLibraryJson(JsonWriter& json, std::span<const MacroRecord> macros) {
    json.BeginObject();
    json.Field("kind", "macro library");
    json.BeginArray("macros");
    for (const MacroRecord& macro : macros) {
        json.BeginObject();
        WriteMacroFields(json, macro);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace mirab::cli
