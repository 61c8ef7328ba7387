#include "platform/linux/fontconfigstartup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace {

// Whether the configuration names at least one font cache folder.
bool HasCacheFolder(FcConfig *config)
{
    FcStrList *folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

} // namespace

void LoadFontConfiguration()
{
    const char *debug = std::getenv("FC_DEBUG");
    if (debug && debug[0])
        return;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    // Once current, the configuration stays for the life of the process.
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !HasCacheFolder(config) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config))
        FcConfigDestroy(config);
}
