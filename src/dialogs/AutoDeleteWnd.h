#pragma once

#include "ui/WindowImplBase.h"

#include <cstdint>

namespace mirab::dialogs {

// The final-message behaviour every dialog shares: a window whose bAutoDelete is set
// deletes its own object once the window is gone; with 0 the owner deletes it.
class CAutoDeleteWnd : public ui::WindowImplBase {
public:
    explicit CAutoDeleteWnd(std::uint8_t autoDelete) : bAutoDelete(autoDelete) {}
    void OnFinalMessage() override;

protected:
    std::uint8_t bAutoDelete;
};

} // namespace mirab::dialogs
