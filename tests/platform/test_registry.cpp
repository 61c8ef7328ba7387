// The registry service's contract, run against every implementation the program and its tests
// use: the settings hive over a real temporary folder and the in-memory registry of the tests'
// fakes, so that a window test over the fake sees the rules the program lives by.

#include "platform/linux/hiveregistry.h"
#include "support/faultyfilesystem.h"
#include "support/memoryregistry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kKey[] = "\\Software\\Vanto\\MEL2-COUNTER";

// Each store: `registry`, and refuseStores(), after which nothing more can be stored (a full disk).
struct HiveStore {
    // The label StoreName puts into the names of the tests run over this store.
    static constexpr char kName[] = "Hive";
    TempDir dir;
    FaultyFileSystem files;
    // Declared last because members are built in order: the registry is made from the file system
    // and the folder, and is destroyed before them.
    HiveRegistry registry{files, dir.file("HKCU.reg")};
    void refuseStores() { files.failWrites = true; }
};

struct MemoryStore {
    static constexpr char kName[] = "Memory";
    MemoryRegistry registry;
    void refuseStores() { registry.refuseWrites = true; }
};

// Each test gets a fresh fixture and so an empty store of its own; nothing a test writes reaches
// the next one.
template <typename Store> class RegistryContract : public testing::Test {
  protected:
    Store store;
    // The tests go through the base interface, so they can use only what both stores share. The
    // store must be declared before this reference is bound to it.
    Registry &reg = store.registry;
};

// GoogleTest calls GetName for each type in the list and uses the result in place of the type's
// index, as in RegistryContract/Hive.
struct StoreName {
    template <typename Store> static std::string GetName(int) { return Store::kName; }
};

using Stores = testing::Types<HiveStore, MemoryStore>;
// Each TYPED_TEST below runs once for each type in the list; a store added there has to meet the
// whole contract.
TYPED_TEST_SUITE(RegistryContract, Stores, StoreName);

} // namespace

TYPED_TEST(RegistryContract, AKeyOpensWhenItExistsOrMayBeCreated)
{
    // The fixture is a template base here, so its members are found only through this->.
    Registry &reg = this->reg;
    EXPECT_FALSE(reg.openKey(kKey, false));
    // The failed open leaves no key open, and asking for a value then answers false instead of
    // raising.
    EXPECT_FALSE(reg.valueExists("right"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.closeKey();
    EXPECT_TRUE(reg.openKey("\\SOFTWARE\\vanto\\mel2-counter", false)) << "names ignore case";
    EXPECT_FALSE(reg.openKey("\\Software\\Vanto\\RUNTALLY", false));
}

TYPED_TEST(RegistryContract, ValuesKeepTheirTypeAndTheirNamesIgnoreCase)
{
    Registry &reg = this->reg;
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("Right", 3);
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    reg.writeInteger("min", -2147483647 - 1);
    // The quote and the backslash would break a store kept as quoted text if it did not escape
    // them.
    reg.writeString("name1", "山田 \"\\ 太郎");
    // The empty name stands for the key's default value, which is kept like a named one.
    reg.writeString("", "default");
    reg.closeKey();

    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_TRUE(reg.valueExists("RIGHT"));
    EXPECT_FALSE(reg.valueExists("left"));
    EXPECT_EQ(reg.readInteger("right"), 3);
    EXPECT_EQ(reg.readInteger("MIN"), -2147483647 - 1);
    EXPECT_EQ(reg.readString("NAME1"), "山田 \"\\ 太郎");
    EXPECT_EQ(reg.readString(""), "default");
    // Reads do not convert: a value of the other type raises just as a missing one does.
    EXPECT_THROW(reg.readString("right"), RegistryError);
    EXPECT_THROW(reg.readInteger("name1"), RegistryError);
    EXPECT_THROW(reg.readInteger("left"), RegistryError);
    EXPECT_THROW(reg.readString("left"), RegistryError);

    reg.writeString("RIGHT", "3");
    EXPECT_EQ(reg.readString("right"), "3") << "a write replaces the value and its type";
    EXPECT_THROW(reg.readInteger("right"), RegistryError);
}

TYPED_TEST(RegistryContract, NothingIsReadOrWrittenOnceTheKeyIsClosed)
{
    Registry &reg = this->reg;
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("right", 3);
    reg.closeKey();
    EXPECT_FALSE(reg.valueExists("right"));
    EXPECT_THROW(reg.readInteger("right"), RegistryError);
    // Asking for a value is harmless on a closed key, but reading and writing raise; the 3 read
    // after reopening shows that the refused 4 left no trace.
    EXPECT_THROW(reg.writeInteger("right", 4), RegistryError);
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readInteger("right"), 3);
}

TYPED_TEST(RegistryContract, AGroupIsSeenWhileItRunsAndStoredByItsOutermostCommit)
{
    Registry &reg = this->reg;
    // The group starts before the key is opened, so creating the key belongs to it too.
    reg.beginWrites();
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("right", 3);
    reg.beginWrites();
    reg.writeString("name1", "山田");
    // This ends only the inner group. The values are readable from here on, though the outer group
    // is still open.
    reg.commitWrites();
    EXPECT_EQ(reg.readInteger("right"), 3);
    EXPECT_EQ(reg.readString("name1"), "山田");
    // Closing the key inside the group must not drop its pending writes.
    reg.closeKey();
    reg.commitWrites();
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readInteger("right"), 3);
    EXPECT_EQ(reg.readString("name1"), "山田");
}

TYPED_TEST(RegistryContract, AStoreThatRefusesWritesRaisesAndKeepsWhatItHeld)
{
    Registry &reg = this->reg;
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("right", 3);
    this->store.refuseStores();
    // Outside a group a write is stored at once, so the refusal shows at the write itself and the
    // old 3 stays.
    EXPECT_THROW(reg.writeInteger("right", 4), RegistryError);
    EXPECT_EQ(reg.readInteger("right"), 3);
    EXPECT_FALSE(reg.valueExists("left"));

    reg.beginWrites();
    // Inside a group the same refusal stays silent until the commit, which then has to take the
    // pending value back: "left" is gone afterwards.
    reg.writeInteger("left", 5);
    EXPECT_THROW(reg.commitWrites(), RegistryError) << "a group raises at its commit";
    reg.closeKey();
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_FALSE(reg.valueExists("left"));
    EXPECT_EQ(reg.readInteger("right"), 3);
    EXPECT_FALSE(reg.openKey("\\Software\\Vanto\\RUNTALLY", true))
        << "a key that cannot be stored does not open";
}
