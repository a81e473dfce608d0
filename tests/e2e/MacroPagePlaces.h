#pragma once

#include "Rig.h"

namespace mirab::e2e {

// Places inside the main window with the macro page shown, read off a screenshot.
constexpr Offset kMacroPageTab{512, 78};
constexpr Offset kFirstMacroRow{316, 217};
constexpr Offset kNewMacroButton{273, 443};
constexpr Offset kRecordBox{316, 178};
constexpr Offset kEmptyEditor{500, 476};
constexpr Offset kInsertClicksBox{671, 141};
constexpr Offset kInsertLeftClick{253, 141};
constexpr Offset kSaveButton{727, 524};
constexpr Offset kImportMacroButton{576, 528};
constexpr Offset kExportMacroButton{705, 528};

} // namespace mirab::e2e
