// Stress helper: saves the settings over and over, as the settings window's OK does, while other
// processes use the same files. After every save the hive must parse whole and hold every value
// this process wrote last; the history file must be missing or exactly 64 bytes.
// Usage: hivewriter <hive> <history> <seconds>. Exit code 0 when every check held.

#include "core/history.h"
#include "core/settings.h"
#include "platform/linux/hive.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/posixfilesystem.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const std::string hivePath = argv[1];
    const std::string historyPath = argv[2];
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[3]));
    PosixFileSystem files;
    HiveRegistry reg(files, hivePath);
    int saves = 0;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        TSettings s;
        ResetSettings(s, "/tmp/");
        s.closetimer = 1;
        s.right = i % 10;
        s.left = (i + 3) % 10;
        s.name1 = "名字" + std::to_string(i);
        SaveSettings(s, reg);
        ++saves;

        const std::optional<std::string> text = files.readFile(hivePath, 1 << 20);
        const HiveParseResult parsed = ParseHive(text.value_or(""));
        const HiveKey *key =
            parsed.hive.findKey("HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER");
        const HiveValue *right = key ? FindValue(*key, "right") : nullptr;
        const HiveValue *name1 = key ? FindValue(*key, "name1") : nullptr;
        if (!text || parsed.badLines != 0 || !right || right->dword != s.right || !name1 ||
            name1->text != s.name1) {
            std::fprintf(stderr, "hive check failed after save %d\n", i);
            return 1;
        }
        if (files.exists(historyPath)) {
            const std::optional<std::string> history = files.readFile(historyPath, 1024);
            if (history && history->size() != kLaunchRecordSize) {
                std::fprintf(stderr, "history of %zu bytes\n", history->size());
                return 1;
            }
        }
    }
    std::printf("%d saves checked\n", saves);
    return 0;
}
