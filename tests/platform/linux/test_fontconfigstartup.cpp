// The font configuration loaded at start-up: the same fonts and answers as fontconfig's own
// start, without its configuration templates; a user's own settings apply; FC_DEBUG leaves the
// start to fontconfig. Each case runs in a child process: the current configuration is global.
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

TEST(FontConfiguration, SameFontsAsFontconfigsOwnStartWithoutTemplates)
{
    const ChildOutcome outcome = RunInChild(
        [] {
            unsetenv("FC_DEBUG");
            LoadFontConfiguration();
            // A second configuration, loaded but not made current, so FcConfigGetCurrent still
            // answers for LoadFontConfiguration. Had that set nothing, fontconfig would start
            // itself in the next call and ReadTemplates would find the templates.
            FcConfig *own = FcInitLoadConfigAndFonts();
            FcConfig *current = FcConfigGetCurrent();
            bool same = current != own && !ReadTemplates(current) &&
                        FcConfigGetFonts(current, FcSetSystem) &&
                        FcConfigGetFonts(current, FcSetSystem)->nfont ==
                            FcConfigGetFonts(own, FcSetSystem)->nfont;
            // Two failed matches would compare equal as empty strings, so an empty answer is
            // refused first.
            for (const char *family : {"IPAPGothic", "ＭＳ Ｐゴシック", "IPAGothic", "sans-serif"})
                same = same && !MatchFile(current, family).empty() &&
                       MatchFile(current, family) == MatchFile(own, family);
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
            // Set before the first fontconfig call, because the user's folder is looked up while a
            // configuration loads. The change ends with the child.
            setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
            std::filesystem::create_directories(home.file("fontconfig"));
            // With ipagp.ttf rejected by its path, IPAPGothic has to be answered with another
            // file, which shows that the user's settings were read.
            home.write("fontconfig/fonts.conf",
                       "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                       "<fontconfig><selectfont><rejectfont><glob>*/ipagp.ttf</glob></rejectfont>"
                       "</selectfont></fontconfig>");
            const std::string before = MatchFile(FcInitLoadConfigAndFonts(), "IPAPGothic");
            LoadFontConfiguration();
            const std::string after = MatchFile(FcConfigGetCurrent(), "IPAPGothic");
            // An empty name does not contain ipagp.ttf either, so it is ruled out before the other
            // two checks.
            return !after.empty() && after.find("ipagp.ttf") == std::string::npos &&
                   after == before;
        },
        30000);
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}

TEST(FontConfiguration, DebuggingLeavesTheStartToFontconfig)
{
    // The reverse of the first test: templates among the files read show that
    // LoadFontConfiguration left no configuration of its own in place.
    const ChildOutcome outcome = RunInChild(
        [] {
            setenv("FC_DEBUG", "1", 1);
            LoadFontConfiguration();
            // Nothing is current yet: fontconfig starts itself here, templates and all.
            return ReadTemplates(FcConfigGetCurrent());
        },
        30000);
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}
