/*
 * Carries a desktop activation token from the start that received it to the window that is to be
 * raised. A token comes from the environment or from a later start, which leaves it in a shared
 * slot until it is taken. Using it depends on the Qt platform: an environment variable under
 * Wayland, a window property under X11, nothing elsewhere.
 */
#include "Activation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace mirab::app {

namespace {

// Guards gOffered, which holds one token: a newer offer replaces one not yet taken.
std::mutex gMutex;
std::string gOffered;

// The 0 lets the server create a missing atom, so XCB_ATOM_NONE comes back only when the request
// fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetStartupId(QWidget* window, const std::string& token) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t property = Atom(connection, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
        return;
    }
    // With format 8 the length counts bytes, and the token goes out without a terminating zero.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), property, utf8, 8,
                        static_cast<std::uint32_t>(token.size()), token.data());
    // xcb buffers requests; without the flush the property could reach the server late.
    xcb_flush(connection);
}

} // namespace

std::string StartActivationToken() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        if (const QByteArray value = qgetenv(name); !value.isEmpty()) {
            return value.toStdString();
        }
    }
    return {};
}

void OfferActivationToken(std::string token) {
    std::lock_guard guard(gMutex);
    gOffered = std::move(token);
}

std::string TakeActivationToken() {
    std::lock_guard guard(gMutex);
    // Empties the slot while reading it, so a token is used once.
    return std::exchange(gOffered, std::string());
}

void UseActivationToken(QWidget* window, const std::string& token) {
    if (token.empty() || !window) {
        return;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        // Qt hands it to the compositor at the window's next activation request.
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
        return;
    }
    if (platform == QStringLiteral("xcb")) {
        SetStartupId(window, token);
    }
}

} // namespace mirab::app
