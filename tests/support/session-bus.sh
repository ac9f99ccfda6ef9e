#!/usr/bin/env bash
# Runs a command under a session bus of its own, as a desktop session gives every program one (dbus-run-session):
# without it the D-Bus library would start a bus itself and write its address under HOME.
exec dbus-run-session --dbus-daemon="$(dirname "$(readlink -f "$0")")/session-bus-daemon" -- "$@"
