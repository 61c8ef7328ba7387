/*
 * Locates, toggles and offers the program's autostart entry. FindStartupState yields the link path
 * that ToggleStartup and OfferStartupAtFirstSetup take as an argument, and both query the shortcut
 * service again before acting. Each writes through Register and only after UserAgrees, so the
 * entry has the same program and arguments whichever way it was made.
 */
#include "settings/logic/startupregistration.h"

#include "core/settings.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/registry.h"
#include "platform/shellfolders.h"
#include "platform/shortcut.h"

const char kStartupEntryName[] = "すずらん起動カウンター.desktop";
const char kStartupArguments[] = "/C";

namespace {

const char kRegisterQuestion[] = "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？";
const char kUnregisterQuestion[] = "ｽﾀｰﾄｱｯﾌﾟの登録を取り消します。\nよろしいですか？";

// Any result other than Yes counts as a refusal.
bool UserAgrees(MessageBoxes &messages, const std::string &title, const char *question)
{
    return messages.show(title, question, MsgButtons::YesNo, MsgIcon::Warning) == MsgResult::Yes;
}

void Register(const std::string &linkPath, Shortcuts &shortcuts, const ProgramPaths &paths)
{
    shortcuts.createShortcut(linkPath, paths.executablePath(), kStartupArguments);
}

} // namespace

std::string StartupLinkPath(const std::optional<std::string> &startupFolder)
{
    // An empty folder name is treated like a missing one; joined as it is, it would give a path
    // directly under the root "/".
    if (!startupFolder || startupFolder->empty())
        return {};
    return *startupFolder + "/" + kStartupEntryName;
}

StartupState FindStartupState(const ShellFolders &folders, const Shortcuts &shortcuts,
                              const ProgramPaths &paths)
{
    StartupState state;
    const ProgramFolderAccess access = paths.programFolderAccess();
    // Both conditions must hold for the all-users folder: a program folder owned by the
    // administrator but writable by others still leads to the user's own.
    const std::optional<std::string> startup =
        access.ownedByAdministrator && !access.writableByOthers
            ? AllUsersOrUserFolder(folders, ShellFolder::CommonStartup, ShellFolder::Startup)
            : folders.path(ShellFolder::Startup);
    if (!startup)
        return state;
    state.folderFound = true;
    state.linkPath = StartupLinkPath(startup);
    state.registered = shortcuts.startsAtLogin(state.linkPath);
    return state;
}

bool IsFirstSetup(Registry &registry)
{
    // A missing key leaves this true, as does a key without "right".
    bool first = true;
    if (registry.openKey(kProgramKey, false)) {
        first = !registry.valueExists("right");
        registry.closeKey();
    }
    // The sibling is consulted only while this still looks like a first setup; it can turn the
    // answer to false, never to true.
    if (first && SiblingIntegrates(registry))
        first = false;
    return first;
}

std::optional<bool> ToggleStartup(const std::string &linkPath, const std::string &title,
                                  MessageBoxes &messages, Shortcuts &shortcuts,
                                  const ProgramPaths &paths)
{
    if (shortcuts.startsAtLogin(linkPath)) {
        // An empty result means nothing was changed, which the caller must keep apart from false,
        // the state after a removal.
        if (!UserAgrees(messages, title, kUnregisterQuestion))
            return std::nullopt;
        // Takes the same program path and arguments that Register writes; change them together.
        shortcuts.removeShortcut(linkPath, paths.executablePath(), kStartupArguments);
        return false;
    }
    if (!UserAgrees(messages, title, kRegisterQuestion))
        return std::nullopt;
    Register(linkPath, shortcuts, paths);
    return true;
}

void OfferStartupAtFirstSetup(const std::string &linkPath, const std::string &title,
                              Registry &registry, MessageBoxes &messages, Shortcuts &shortcuts,
                              const ProgramPaths &paths)
{
    // The question stands last, so the box appears only when the other tests have passed; an empty
    // path ends the chain before the registry is opened.
    if (!linkPath.empty() && IsFirstSetup(registry) && !shortcuts.startsAtLogin(linkPath) &&
        UserAgrees(messages, title, kRegisterQuestion))
        Register(linkPath, shortcuts, paths);
}
