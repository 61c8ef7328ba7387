// The launch journal as the program reaches it: through the journal module found beside the
// executable, the same SQLite journal as linked directly, its database made only at first use.
#include "platform/qt/modulejournal.h"
#include "platform/qt/sqlitejournal.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>

TEST(ModuleJournal, RecordsThroughTheModuleOpenedAtFirstUse)
{
    int argc = 1;
    char name[] = "test_modulejournal";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempDir dir;
    const std::string path = dir.file(kJournalFileName);
    {
        ModuleJournal journal(path, 1000);
        EXPECT_FALSE(std::filesystem::exists(path)) << "opened before its first use";
        JournalLaunch launch;
        launch.utc = 1797480000;
        launch.utcOffset = 9 * 3600;
        launch.right = 3;
        launch.entry = 7;
        ASSERT_TRUE(journal.record(launch));
        ASSERT_EQ(journal.firstHeard()->size(), 1u);
        EXPECT_EQ((*journal.firstHeard())[0].character, 3);
        EXPECT_EQ(journal.launchesByHour()->size(), 1u);
    }
    SqliteJournal direct(path);
    ASSERT_EQ(direct.launchesByHour()->size(), 1u) << "not stored in the file";
    ModuleJournal again(path, 1000);
    EXPECT_TRUE(again.clear());
    EXPECT_TRUE(again.launchesByHour()->empty());
}
