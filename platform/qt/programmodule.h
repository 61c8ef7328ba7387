#pragma once
// The program's modules: shared libraries it loads only when a feature first needs them, so that
// a start that does not use the feature does not load their libraries. They live beside the
// executable in the build and in <libdir>/dodivaza when installed.

#include <QFunctionPointer>

// The function named symbol of the module name ("dodivaza_media" for dodivaza_media.so), from
// beside the executable or else from the installed module folder; nullptr when neither module
// can be loaded or has it. A loaded module stays loaded for the life of the process.
QFunctionPointer ResolveInProgramModule(const char *name, const char *symbol);

// The entry of a module, as the function type its entry header declares (journalmodule.h,
// mediamodule.h, desktopsoundsmodule.h); nullptr as for ResolveInProgramModule.
template <typename Entry> Entry ProgramModuleEntry(const char *name, const char *symbol)
{
    return reinterpret_cast<Entry>(ResolveInProgramModule(name, symbol));
}
