#!/usr/bin/python3
"""Prints what the accessibility interface (AT-SPI, the one screen readers use) shows of a program's windows.

One line per object of the windows that are showing: the window's name, the object's role, name, description (for
a text field without one, its text),
extents on the screen (x y width height) and the states that matter here ("showing" among them: a row scrolled out
of its list is listed without it), tab-separated, in tree order:

    /usr/bin/python3 a11y.py APPLICATION

`a11y.py --start` starts the accessibility bus and its registry, so that programs started afterwards join at once.
`a11y.py --focus` prints, until it is stopped, "role<TAB>name" of each object that takes the keyboard focus (menu
items among them, which are in no window's tree).

The program must run with its accessibility bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 for Qt) on the session
bus this script reaches. Exit status 1 when the application is not (yet) registered.
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ACCESSIBLE = "org.a11y.atspi.Accessible"
COMPONENT = "org.a11y.atspi.Component"
ROOT = "/org/a11y/atspi/accessible/root"
# Bits of the AT-SPI state set.
STATES = {"checked": 4, "focused": 12, "selected": 23, "showing": 25}
# A list of a thousand rows is not a window anybody reads; the walk stops there.
MAX_OBJECTS = 5000


def call(bus, name, path, interface, method, args, reply):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, "(s)")
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def property_of(bus, ref, name):
    (value,) = call(bus, ref[0], ref[1], "org.freedesktop.DBus.Properties", "Get",
                    GLib.Variant("(ss)", (ACCESSIBLE, name)), "(v)")
    return value


def children_of(bus, ref):
    (children,) = call(bus, ref[0], ref[1], ACCESSIBLE, "GetChildren", None, "(a(so))")
    return children


def states_of(bus, ref):
    (words,) = call(bus, ref[0], ref[1], ACCESSIBLE, "GetState", None, "(au)")
    bits = 0
    for index, word in enumerate(words):
        bits |= word << (32 * index)
    return {state for state, bit in STATES.items() if bits >> bit & 1}


def text_of(bus, ref):
    try:
        (text,) = call(bus, ref[0], ref[1], "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)), "(s)")
    except GLib.Error:
        return ""
    return text


def extents_of(bus, ref):
    try:
        (extents,) = call(bus, ref[0], ref[1], COMPONENT, "GetExtents", GLib.Variant("(u)", (0,)), "((iiii))")
    except GLib.Error:
        return (0, 0, 0, 0)
    return extents


def one_line(text):
    return text.replace("\t", " ").replace("\r\n", " ").replace("\r", " ").replace("\n", " ")


def walk(bus, ref, out, budget, window):
    for child in children_of(bus, ref):
        if budget[0] <= 0:
            return
        budget[0] -= 1
        states = states_of(bus, child)
        # A hidden window and everything in it is left out.
        if window is None and "showing" not in states:
            continue
        (role,) = call(bus, child[0], child[1], ACCESSIBLE, "GetRoleName", None, "(s)")
        name = one_line(property_of(bus, child, "Name"))
        description = one_line(property_of(bus, child, "Description"))
        if role == "text" and not description:
            description = one_line(text_of(bus, child))
        x, y, width, height = extents_of(bus, child)
        out.append("%s\t%s\t%s\t%s\t%d %d %d %d\t%s" % (window or name, role, name, description, x, y, width,
                                                         height, ",".join(sorted(states))))
        walk(bus, child, out, budget, window or name)


def watch_focus(bus):
    def focused(connection, sender, path, interface, signal, args):
        if args[0] != "focused" or args[1] != 1:
            return
        try:
            (role,) = call(bus, sender, path, ACCESSIBLE, "GetRoleName", None, "(s)")
            print("%s\t%s" % (role, one_line(property_of(bus, (sender, path), "Name"))), flush=True)
        except GLib.Error:
            pass

    bus.signal_subscribe(None, "org.a11y.atspi.Event.Object", "StateChanged", None, None,
                         Gio.DBusSignalFlags.NONE, focused)
    # Programs send only the events that a listener asked the registry for.
    for event in ("object:state-changed:focused", "focus:"):
        call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "RegisterEvent",
             GLib.Variant("(sass)", (event, [], "")), "()")
    print("watching", flush=True)
    GLib.MainLoop().run()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        bus = a11y_bus()
        if sys.argv[1] == "--start":
            children_of(bus, ("org.a11y.atspi.Registry", ROOT))
            return 0
        if sys.argv[1] == "--focus":
            watch_focus(bus)
        # Each program on the bus keeps its root object at the same path; the registry is not asked, since it
        # lists only the programs that started after it.
        (names,) = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames",
                        None, "(as)")
        for name in names:
            application = (name, ROOT)
            try:
                if not name.startswith(":") or property_of(bus, application, "Name") != sys.argv[1]:
                    continue
            except GLib.Error:
                continue
            out = []
            walk(bus, application, out, [MAX_OBJECTS], None)
            print("\n".join(out))
            return 0
    except GLib.Error as error:
        print(error.message, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
