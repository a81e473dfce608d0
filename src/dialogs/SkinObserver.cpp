/*
 * Defines the one SkinObserver object that the header declares.
 */
#include "SkinObserver.h"

namespace mirab::dialogs {

SkinChangedObserver SkinObserver;

} // namespace mirab::dialogs
