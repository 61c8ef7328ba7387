/*
 * Finds a function by trying the module in two folders in turn; the first that yields it wins.
 */
#include "platform/qt/programmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

QFunctionPointer ResolveInProgramModule(const char *name, const char *symbol)
{
    // DODIVAZA_MODULE_DIR: the installed module folder relative to the installed executable.
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString &dir : {exeDir, exeDir + QString::fromUtf8("/" DODIVAZA_MODULE_DIR)}) {
        // QLibrary's destructor does not unload the library, so the returned pointer outlives this
        // loop.
        QLibrary module(dir + QLatin1Char('/') + QString::fromUtf8(name));
        if (const QFunctionPointer function = module.resolve(symbol))
            return function;
    }
    return nullptr;
}
