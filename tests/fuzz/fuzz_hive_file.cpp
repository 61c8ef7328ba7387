// Fuzz target: the hive file through the registry service on real files, as the settings window
// uses it. Whatever the file holds, opening the program's key with creation and writing one value
// succeeds, and the file afterwards holds exactly the hive that was read with that value set, in
// the encoding it was read in, without damage; the file as it was is kept beside it exactly when
// it had lines that could not be understood.

#include "platform/linux/hive.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/posixfilesystem.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char kKey[] = "\\Software\\Vanto\\MEL2-COUNTER";
const char kKeyPath[] = "HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER";

// A folder of this process, removed at exit; in memory where possible, since every write
// flushes the file to disk.
struct TemporaryFolder {
    std::string path;
    TemporaryFolder()
    {
        const char *base = std::getenv("TMPDIR");
        path = base && base[0]                             ? base
               : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                           : "/tmp";
        path += "/dodivaza-fuzz-XXXXXX";
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~TemporaryFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string &FolderPath()
{
    static const TemporaryFolder folder;
    return folder.path;
}

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = FolderPath() + "/HKCU.reg";
    std::filesystem::remove_all(FolderPath());
    std::filesystem::create_directory(FolderPath());
    std::ofstream(path, std::ios::binary) << bytes;

    HiveParseResult expected = ParseHive(bytes);
    HiveValue name1;
    name1.name = "name1";
    name1.text = "山田";
    expected.hive.addKey(kKeyPath).set(name1);

    PosixFileSystem files;
    HiveRegistry reg(files, path);
    if (!reg.openKey(kKey, true))
        std::abort();
    reg.writeString("name1", "山田");
    if (reg.readString("name1") != "山田")
        std::abort();

    const std::string written = ReadAll(path);
    const HiveParseResult now = ParseHive(written);
    if (written != PrintHive(expected.hive) || now.badLines != 0 ||
        now.hive.encoding != expected.hive.encoding)
        std::abort();

    std::vector<std::string> copies;
    for (const auto &entry : std::filesystem::directory_iterator(FolderPath()))
        if (entry.path().filename() != "HKCU.reg")
            copies.push_back(entry.path());
    if (copies.size() != (expected.badLines > 0 ? 1u : 0u))
        std::abort();
    if (!copies.empty() && ReadAll(copies[0]) != bytes)
        std::abort();
    return 0;
}
