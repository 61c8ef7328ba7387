#pragma once
// The session bus at start-up. The toolkit asks for the session bus once, for its accessibility
// bridge, when the first widget is made. Where the environment names no bus, the bus library
// (libdbus) forks the whole process to run its X11 launch helper (dbus-launch), which is to start
// a bus for the display. Where no such helper is installed, that child only tries every folder of
// PATH and fails: several milliseconds of a greeting's start spent on a bus that cannot exist,
// and a fork made while the toolkit's threads run.

// The variable that names the session bus's address, and an address of no known kind, which the
// bus library refuses at once, without launching anything.
inline constexpr char kSessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
inline constexpr char kNoSessionBus[] = "disabled:";

// Whether asking for the session bus could only end in that failed launch: the environment names
// no address (DBUS_SESSION_BUS_ADDRESS unset), nothing is at $XDG_RUNTIME_DIR/bus, and no
// executable launch helper is at installedHelper, the bus library's own place for it, or in a
// folder of PATH (the C library's default folders when PATH is unset; an empty entry is the
// working folder). Reads the environment: call it while no other thread changes it.
bool SessionBusLaunchFutile(const char *installedHelper = "/usr/bin/dbus-launch");
