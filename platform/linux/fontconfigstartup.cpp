#include "platform/linux/fontconfigstartup.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>
#include <unordered_set>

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

// A family name as fontconfig compares it: without blanks, Latin letters in lower case; hashed
// (FNV-1a), as the fonts' names are many and few of them are asked for; two names of one hash
// (which 64 bits make most unlikely) only list one font more.
std::uint64_t FamilyKey(const FcChar8 *name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const FcChar8 *c = name; *c; ++c) {
        if (*c == ' ')
            continue;
        const FcChar8 folded = *c >= 'A' && *c <= 'Z' ? FcChar8(*c - 'A' + 'a') : *c;
        hash = (hash ^ folded) * 1099511628211ull;
    }
    return hash;
}

// Every family that config's rules put into a request for families: the families themselves,
// their aliases and fallbacks, in any order.
std::unordered_set<std::uint64_t> SubstitutedFamilies(FcConfig *config,
                                                      const std::vector<std::string> &families)
{
    std::unordered_set<std::uint64_t> keys;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return keys;
    for (const std::string &family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        keys.insert(FamilyKey(name));
    FcPatternDestroy(pattern);
    return keys;
}

// Whether font is a face the windows draw: upright, of the normal width, and of a weight from
// book to extra bold around their regular and bold texts (a font that does not say counts as such).
bool DrawnFace(FcPattern *font)
{
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    return slant == FC_SLANT_ROMAN && width == FC_WIDTH_NORMAL && weight >= FC_WEIGHT_BOOK &&
           weight <= FC_WEIGHT_EXTRABOLD;
}

// The fonts of set that the windows may draw with, each referenced once more: every font of the
// families asked for (keys), and the faces the windows draw (DrawnFace) of the families fontconfig
// adds to them (fallbackKeys), which the windows use only for characters that the families asked
// for lack.
std::vector<FcPattern *> FontsOfFamilies(const FcFontSet &set,
                                         const std::unordered_set<std::uint64_t> &keys,
                                         const std::unordered_set<std::uint64_t> &fallbackKeys)
{
    std::vector<FcPattern *> fonts;
    for (int i = 0; i < set.nfont; ++i) {
        FcPattern *font = set.fonts[i];
        FcPatternIter family;
        if (!FcPatternFindIter(font, &family, FC_FAMILY))
            continue;
        bool wanted = false;
        const int count = FcPatternIterValueCount(font, &family);
        for (int j = 0; !wanted && j < count; ++j) {
            FcValue name;
            if (FcPatternIterGetValue(font, &family, j, &name, nullptr) != FcResultMatch ||
                name.type != FcTypeString)
                continue;
            const std::uint64_t key = FamilyKey(name.u.s);
            wanted = keys.count(key) || (fallbackKeys.count(key) && DrawnFace(font));
        }
        if (wanted) {
            FcPatternReference(font);
            fonts.push_back(font);
        }
    }
    return fonts;
}

// config's set of application fonts, made empty where it has none yet (adding a file that does
// not exist makes it, as the toolkit does for its own application fonts).
FcFontSet *ApplicationFonts(FcConfig *config)
{
    if (!FcConfigGetFonts(config, FcSetApplication))
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>("/nonexistent/font"));
    return FcConfigGetFonts(config, FcSetApplication);
}

// Makes fonts config's only fonts: its font folders are dropped and its installed fonts rebuilt
// from none, and fonts join its application fonts. False, with config unchanged, when the folders
// could not be dropped.
bool KeepOnly(FcConfig *config, FcFontSet &applicationFonts, const std::vector<FcPattern *> &fonts)
{
    if (!FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8 *>("<fontconfig><reset-dirs/></fontconfig>"),
            FcTrue) ||
        !FcConfigBuildFonts(config))
        return false;
    for (FcPattern *font : fonts) {
        FcPatternReference(font);
        if (!FcFontSetAdd(&applicationFonts, font))
            FcPatternDestroy(font);
    }
    return true;
}

} // namespace

void LoadFontConfiguration(const std::vector<std::string> &families)
{
    const char *debug = std::getenv("FC_DEBUG");
    const bool debugging = debug && debug[0];
    // fontconfig's own loading also turns its debugging output on.
    FcConfig *config = debugging ? FcInitLoadConfig() : FcConfigCreate();
    if (!config)
        return;
    if ((!debugging && !FcConfigParseAndLoad(config, nullptr, FcTrue)) || !HasCacheFolder(config) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return;
    }
    // The fonts the user's rules accept, as the full configuration lists them.
    const FcFontSet *installed = FcConfigGetFonts(config, FcSetSystem);
    FcFontSet *applicationFonts = ApplicationFonts(config);
    if (installed && applicationFonts) {
        std::unordered_set<std::uint64_t> keys;
        for (const std::string &family : families)
            keys.insert(FamilyKey(reinterpret_cast<const FcChar8 *>(family.c_str())));
        const std::vector<FcPattern *> fonts =
            FontsOfFamilies(*installed, keys, SubstitutedFamilies(config, families));
        KeepOnly(config, *applicationFonts, fonts);
        for (FcPattern *font : fonts)
            FcPatternDestroy(font);
    }
    // Once current, the configuration stays for the life of the process.
    if (!FcConfigSetCurrent(config))
        FcConfigDestroy(config);
}
