/*
 * Deletes a dialog's object once its window is gone, if bAutoDelete is set; the delete comes last
 * because no member may be touched after it.
 */
#include "AutoDeleteWnd.h"

namespace mirab::dialogs {

void CAutoDeleteWnd::OnFinalMessage() {
    if (bAutoDelete == 0) {
        return;
    }
    ui::WindowImplBase::OnFinalMessage();
    delete this;
}

} // namespace mirab::dialogs
