#pragma once

#include "JsonWriter.h"

#include "model/SettingsBlock.h"

#include <span>

namespace mirab::cli {

void WriteSettingsJson(JsonWriter& json, const SettingsBlock& block);
void WriteProfileJson(JsonWriter& json, const ProfileRecord& profile);
void WriteMacroJson(JsonWriter& json, const MacroRecord& macro);
void WriteMacroLibraryJson(JsonWriter& json, std::span<const MacroRecord> macros);

} // namespace mirab::cli
