#!/usr/bin/python3
"""A stand-in for the desktop's settings portal on the session bus: it answers
org.freedesktop.appearance contrast with the number given (1: high contrast), as the
older Read does (a variant in a variant). Prints "ready" once it owns its name."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node><interface name="org.freedesktop.portal.Settings">
 <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
  <arg type="v" direction="out"/></method>
 <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""

contrast = int(sys.argv[1])


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if parameters.unpack() != ("org.freedesktop.appearance", "contrast"):
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such key")
        return
    inner = GLib.Variant("v", GLib.Variant("u", contrast))
    invocation.return_value(GLib.Variant.new_tuple(inner))


def on_bus(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    connection.register_object("/org/freedesktop/portal/desktop", info, on_call, None, None)


def on_name(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop",
                 Gio.BusNameOwnerFlags.NONE, on_bus, on_name, None)
GLib.MainLoop().run()
