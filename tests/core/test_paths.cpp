/*
 * Checks the path helpers on text alone: splitting a path into folder and last name, joining the
 * two again, and cutting trailing slashes. The test creates none of these paths.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

TEST(Paths, SplitIntoFolderAndLastName)
{
    struct Case {
        const char *path;
        const char *folder;
        const char *name;
    };
    // Without a slash the folder is ".", and after a final slash the name is empty: "a/b/" gives
    // "a/b" and "".
    const Case cases[] = {
        {"/home/u/RUNTALLY", "/home/u", "RUNTALLY"},
        {"/RUNTALLY", "/", "RUNTALLY"},
        {"/", "/", ""},
        {"//", "/", ""},
        {"//x", "/", "x"},
        {"RUNTALLY", ".", "RUNTALLY"},
        {"", ".", ""},
        {".", ".", "."},
        {"..", ".", ".."},
        {"a/b", "a", "b"},
        {"a//b", "a", "b"},
        {"a/b/", "a/b", ""},
        {"./x", ".", "x"},
        {"../x", "..", "x"},
        {"/a b/c%d", "/a b", "c%d"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParentFolder(c.path), c.folder) << '"' << c.path << '"';
        EXPECT_EQ(LastName(c.path), c.name) << '"' << c.path << '"';
    }
}

TEST(Paths, JoinPutsOneSlashBetween)
{
    EXPECT_EQ(JoinPath("/home/u", "RUNTALLY"), "/home/u/RUNTALLY");
    EXPECT_EQ(JoinPath("/home/u/", "RUNTALLY"), "/home/u/RUNTALLY");
    EXPECT_EQ(JoinPath("/", "RUNTALLY"), "/RUNTALLY");
    EXPECT_EQ(JoinPath(".", "RUNTALLY"), "./RUNTALLY");
    // An empty folder adds no slash, since "/RUNTALLY" would name a file in the root.
    EXPECT_EQ(JoinPath("", "RUNTALLY"), "RUNTALLY");
    EXPECT_EQ(JoinPath("/home/u", ""), "/home/u/");
    EXPECT_EQ(JoinPath("/", ""), "/");
}

TEST(Paths, TrailingSlashesGoButTheRootStays)
{
    EXPECT_EQ(WithoutTrailingSlashes("/x/data///"), "/x/data");
    EXPECT_EQ(WithoutTrailingSlashes("/x/data"), "/x/data");
    // The first slash stays because "" would no longer name the root.
    EXPECT_EQ(WithoutTrailingSlashes("///"), "/");
    EXPECT_EQ(WithoutTrailingSlashes("/"), "/");
    EXPECT_EQ(WithoutTrailingSlashes(""), "");
}
