#pragma once

#include <string>

class QWidget;

namespace mirab::app {

// The token this start was given to raise a window with: XDG_ACTIVATION_TOKEN
// (Wayland) or DESKTOP_STARTUP_ID (X11); empty when neither is set.
std::string StartActivationToken();

// What a later start handed over, kept for the window until it shows (any thread).
void OfferActivationToken(std::string token);
std::string TakeActivationToken();

// Lets the desktop raise window for the token when it is next shown and activated:
// under Wayland through xdg-activation, under X11 as the window's startup id (read when
// it is mapped). Does nothing for an empty token.
void UseActivationToken(QWidget* window, const std::string& token);

} // namespace mirab::app
