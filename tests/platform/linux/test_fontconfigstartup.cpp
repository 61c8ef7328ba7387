// The font configuration loaded at start-up: the same answers as fontconfig's own start for the
// families asked for, without its configuration templates and without other families; a user's
// own settings apply; FC_DEBUG turns fontconfig's debugging output on. Each case runs in a child
// process: the current configuration is global.
#include "platform/linux/fontconfigstartup.h"
#include "support/inchild.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace {

// The file fontconfig picks for family in config.
std::string MatchFile(FcConfig *config, const char *family)
{
    // The configuration's substitutions come first, then the defaults, then the match. FcFontMatch
    // expects a pattern prepared by both, and without them it could pick another file than a
    // program using config would get.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8 *path = nullptr;
    // path points into match and lives only as long as it does, so the name is copied into file
    // before match is destroyed. Without a match or a file name the result is the empty string,
    // which callers have to check for.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char *>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Whether config read any file of fontconfig's configuration templates ("conf.avail").
bool ReadTemplates(FcConfig *config)
{
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8 *name = nullptr;
        FcChar8 *description = nullptr;
        FcBool enabled = FcFalse;
        // On success the two strings are allocated for the caller, so isTemplate is worked out
        // before they are freed, and both are freed before the early return.
        if (FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) {
            const bool isTemplate =
                std::string(reinterpret_cast<const char *>(name)).find("/conf.avail/") !=
                std::string::npos;
            FcStrFree(name);
            FcStrFree(description);
            if (isTemplate)
                return true;
        }
    } while (FcConfigFileInfoIterNext(config, &it));
    return false;
}

} // namespace

TEST(FontConfiguration, SameMatchesAsFontconfigsOwnStartWithoutTemplatesOrOtherFamilies)
{
    const ChildOutcome outcome = RunInChild(
        [] {
            unsetenv("FC_DEBUG");
            LoadFontConfiguration({"IPAPGothic", "Sans Serif", "Monospace"});
            FcConfig *own = FcInitLoadConfigAndFonts();
            FcConfig *current = FcConfigGetCurrent();
            bool same = current != own && !ReadTemplates(current);
            for (const char *family : {"IPAPGothic", "Sans Serif", "sans-serif", "Monospace",
                                       "IPAPGothic:bold", "DejaVu Sans:bold"})
                same = same && !MatchFile(current, family).empty() &&
                       MatchFile(current, family) == MatchFile(own, family);
            // A family no window asks for, nor fontconfig's rules for them, is not listed.
            FcPattern *pattern =
                FcNameParse(reinterpret_cast<const FcChar8 *>("Noto Serif CJK JP"));
            FcObjectSet *file = FcObjectSetBuild(FC_FILE, nullptr);
            FcFontSet *listed = FcFontList(current, pattern, file);
            FcFontSet *installed = FcFontList(own, pattern, file);
            same = same && listed && installed && listed->nfont == 0 && installed->nfont > 0;
            FcFontSetDestroy(listed);
            FcFontSetDestroy(installed);
            FcObjectSetDestroy(file);
            FcPatternDestroy(pattern);
            return same;
        },
        30000);
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}

TEST(FontConfiguration, UserSettingsApply)
{
    TempDir home;
    const ChildOutcome outcome = RunInChild(
        [&home] {
            unsetenv("FC_DEBUG");
            setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
            std::filesystem::create_directories(home.file("fontconfig"));
            home.write("fontconfig/fonts.conf",
                       "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                       "<fontconfig><selectfont><rejectfont><glob>*/ipagp.ttf</glob></rejectfont>"
                       "</selectfont></fontconfig>");
            const std::string before = MatchFile(FcInitLoadConfigAndFonts(), "IPAPGothic");
            LoadFontConfiguration({"IPAPGothic"});
            const std::string after = MatchFile(FcConfigGetCurrent(), "IPAPGothic");
            return !after.empty() && after.find("ipagp.ttf") == std::string::npos &&
                   after == before;
        },
        30000);
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}

TEST(FontConfiguration, DebuggingRunsFontconfigsOwnLoading)
{
    const ChildOutcome outcome = RunInChild(
        [] {
            setenv("FC_DEBUG", "1", 1);
            LoadFontConfiguration({"IPAPGothic"});
            // fontconfig's own loading, templates and all, which reads FC_DEBUG.
            return ReadTemplates(FcConfigGetCurrent());
        },
        30000);
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}
