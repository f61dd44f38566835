#!/usr/bin/python3
"""A tray host of our own for the StatusNotifierItem protocol, on the journey's session bus.

    sni_host.py --watch                 owns org.kde.StatusNotifierWatcher, says a host is there, and prints
                                        "watching", then "item SERVICE PATH" for each item that registers
    sni_host.py --tooltip SERVICE PATH  prints the item's tooltip (title, then the text under it, if any)
    sni_host.py --activate SERVICE PATH X Y
                                        a left click on the icon at X Y, as a desktop's tray reports it
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""
ITEM = "org.kde.StatusNotifierItem"


def watch():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    items = []

    def on_call(connection, sender, path, interface, method, args, invocation):
        if method == "RegisterStatusNotifierItem":
            (name,) = args.unpack()
            # An item may give its object path instead of a bus name; the sender is then the service.
            service, item_path = (sender, name) if name.startswith("/") else (name, "/StatusNotifierItem")
            items.append(service)
            print("item %s %s" % (service, item_path), flush=True)
            connection.emit_signal(None, path, interface, "StatusNotifierItemRegistered", GLib.Variant("(s)", (service,)))
        invocation.return_value(None)

    def on_get(connection, sender, path, interface, name):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[name]

    node = Gio.DBusNodeInfo.new_for_xml(WATCHER)
    bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_get, None)

    def on_name(connection, name):
        print("watching", flush=True)

    Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE, on_name, None)
    GLib.MainLoop().run()


def item_call(service, path, interface, method, args, reply):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return bus.call_sync(service, path, interface, method, args, GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def main():
    if sys.argv[1:2] == ["--watch"]:
        watch()
    elif sys.argv[1:2] == ["--tooltip"] and len(sys.argv) == 4:
        (value,) = item_call(sys.argv[2], sys.argv[3], "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", (ITEM, "ToolTip")), "(v)").unpack()
        _icon, _pixmaps, title, text = value
        print(title)
        if text:
            print(text)
    elif sys.argv[1:2] == ["--activate"] and len(sys.argv) == 6:
        item_call(sys.argv[2], sys.argv[3], ITEM, "Activate",
                  GLib.Variant("(ii)", (int(sys.argv[4]), int(sys.argv[5]))), None)
    else:
        sys.exit(__doc__)


main()
