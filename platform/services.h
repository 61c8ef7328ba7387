#pragma once
// The platform services a window works with, handed to it at construction. main() fills it with
// the real backends of this operating system; tests hand in fakes. None is owned here.

class Registry;
class Clock;
class FileSystem;
class ProgramPaths;
class MessageBoxes;
class MediaPlayerFactory;
class ShellFolders;
class Shortcuts;
class ShellOpener;
class Drives;
class LaunchJournal;

struct Services {
    Registry *registry = nullptr;
    Clock *clock = nullptr;
    FileSystem *files = nullptr;
    ProgramPaths *paths = nullptr;
    MessageBoxes *messages = nullptr;
    MediaPlayerFactory *media = nullptr;
    ShellFolders *shellFolders = nullptr;
    Shortcuts *shortcuts = nullptr;
    ShellOpener *shellOpen = nullptr;
    Drives *drives = nullptr;
    LaunchJournal *journal = nullptr; // beside the launch history; the views need it
};
