// The voice copy from a CD-ROM volume: a fixture volume folder whose names are in lower case.

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "support/fakemessageboxes.h"
#include "support/faultyfilesystem.h"
#include "support/voicefixture.h"
#include "voice/logic/wavecopy.h"
#include "voice/logic/waveremoval.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using voicefixture::Exists;

// The real file service, counting the copies made to each destination, with the free space
// of its file systems set by the test when space holds a value.
class CountingFileSystem : public FaultyFileSystem {
  public:
    // Keyed by destination path, so a file copied twice shows as a count of 2 and not as a second
    // entry.
    std::map<std::string, int> copies;
    std::optional<std::uint64_t> space;
    CountingFileSystem()
    {
        // The hook holds this object's address, so the object must stay where it was built; a copy
        // of it would go on counting into the original.
        beforeBatchCopy = [this](const std::string &to) { ++copies[to]; };
    }
    std::optional<std::uint64_t> freeSpace(const std::string &path) const override
    {
        return space ? space : FaultyFileSystem::freeSpace(path);
    }
};

// Gives each test a filled volume and settings that point at a voice folder not yet made. The
// tests change the volume, the settings or the prepared message box answers, call run, then look
// at the files, the boxes shown and the sources announced.
class WaveCopy : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The volume root handed to the copy ends in a slash, while the fixture's helpers add
        // their own and take the root without one.
        volume = dir.path() + "/cdrom/";
        voicefixture::FillVolume(dir.path() + "/cdrom");
        settings.wavedir = dir.path() + "/WAVE";
    }
    WaveCopyContext context()
    {
        // Built anew for each call, but the callback appends to the fixture's list, so
        // announcements of several runs add up until a test clears them.
        return {files,
                messages,
                "WAVEファイルのコピー",
                [this](const std::string &source) { announced.push_back(source); },
                {}};
    }
    bool run() { return CopyVoiceFiles(context(), settings, volume); }
    // One voice file copied and placed, as a run copies it.
    bool copyOne(std::string_view entry, const std::string &destination)
    {
        const std::unique_ptr<CopyBatch> batch = files.beginCopies();
        // A failed copy ends the expression before place is called, so true means both steps
        // succeeded.
        return CopyWaveFile(context(), *batch, volume, entry, destination) && batch->place();
    }
    // The result is dereferenced unchecked, so the entry must be one for which VoicePath yields a
    // path.
    std::string installed(std::string_view entry) { return *VoicePath(settings.wavedir, entry); }
    bool complete(int character)
    {
        // Looks only for the presence of the files; tests that care about the bytes read them
        // separately.
        for (std::string_view entry : VoiceFileSet(character)) {
            if (!Exists(installed(entry)))
                return false;
        }
        return true;
    }

    // Declared first, so it is destroyed last, after the members that work on files inside it.
    TempDir dir;
    std::string volume;
    CountingFileSystem files;
    FakeMessageBoxes messages;
    TSettings settings;
    std::vector<std::string> announced;
};

TEST_F(WaveCopy, EverySelectedCharacterInstalledFromLowerCaseNames)
{
    ASSERT_TRUE(run());
    EXPECT_TRUE(messages.shown.empty());
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
    const std::string_view first = VoiceFileSet(0).front();
    EXPECT_EQ(voicefixture::Exists(installed(first)), true);
    std::ifstream in(installed(first));
    // The fixture writes each entry's own name as the body, so equal bytes show that the right
    // source reached this destination, not merely that some file did.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), voicefixture::WaveBytes(first));
    // The progress line names the file on the volume as it is spelt there.
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.front(), voicefixture::VolumeFile(dir.path() + "/cdrom", first));
    // The folders are expected directly under the voice folder, whichever characters use them.
    for (std::string_view folder : VoiceFolders)
        EXPECT_TRUE(std::filesystem::is_directory(settings.wavedir + "/" + std::string(folder)));
}

TEST_F(WaveCopy, ARepeatedEntryIsCopiedOnce)
{
    ASSERT_TRUE(run());
    std::set<std::string_view> unique;
    for (int i = 0; i < kCharacterCount; ++i)
        for (std::string_view e : VoiceFileSet(i))
            unique.insert(e);
    // The set folds together entries named more than once. Equal sizes show that the number of
    // destinations matches the distinct entries, and the loop below that none of them was copied
    // again.
    EXPECT_EQ(files.copies.size(), unique.size());
    for (const auto &[destination, count] : files.copies)
        EXPECT_EQ(count, 1) << destination;
}

TEST_F(WaveCopy, NothingToDoWhenEverythingIsPresent)
{
    ASSERT_TRUE(run());
    // The first run filled both records; without clearing them the checks below would see its work
    // instead of the second run's.
    files.copies.clear();
    announced.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(files.copies.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WaveCopy, MaskAllZeroMakesOnlyTheFolders)
{
    // Each position of the mask stands for one character, and 0 leaves that character out. The run
    // still succeeds and makes the folders.
    settings.usewave = "0000000000";
    EXPECT_TRUE(run());
    EXPECT_TRUE(files.copies.empty());
    for (std::string_view folder : VoiceFolders) {
        const std::string path = settings.wavedir + "/" + std::string(folder);
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
    }
}

TEST_F(WaveCopy, APositionOfNeitherZeroNorOneIsCopied)
{
    // Position 1 holds neither digit, yet character 1 is installed. Character 0 is left out, and
    // stays incomplete even if the two share some files.
    settings.usewave = "0?00000000";
    EXPECT_TRUE(run());
    EXPECT_TRUE(complete(1));
    EXPECT_FALSE(complete(0));
}

TEST_F(WaveCopy, AFailureOnCharacterTwoThenCancel)
{
    // Character 2's third file of her own is not on the disc.
    const std::vector<std::string_view> set = VoiceFileSet(2);
    // Files shared with characters 0 and 1 are taken out, since those are installed before her
    // turn and would say nothing about where her own copying stopped.
    const auto own = voicefixture::OwnEntries(2, 0, 1);
    std::vector<std::string_view> ownInOrder;
    // The set is sorted by name, so the table's list is walked again to get her own files in
    // copying order, each once.
    for (std::string_view e : set)
        if (own.count(e) && std::find(ownInOrder.begin(), ownInOrder.end(), e) == ownInOrder.end())
            ownInOrder.push_back(e);
    ASSERT_GE(ownInOrder.size(), 3u);
    // Index 2 leaves two files of her own before the failure, which must stay installed, and makes
    // the third the one that fails.
    const std::string_view lost = ownInOrder[2];
    std::filesystem::remove(voicefixture::VolumeFile(dir.path() + "/cdrom", lost));
    messages.answers = {MsgResult::Cancel};

    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "WAVEファイルのコピー");
    EXPECT_EQ(messages.shown[0].text,
              "WAVEファイルのコピーに失敗しました。\nCD-ROMは正しくセットされていますか？");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);

    EXPECT_TRUE(complete(0));
    EXPECT_TRUE(complete(1));
    // Cancel does not undo the run: what was copied before the missing file is kept.
    EXPECT_TRUE(Exists(installed(ownInOrder[0])));
    EXPECT_TRUE(Exists(installed(ownInOrder[1])));
    EXPECT_FALSE(Exists(installed(lost)));
    // Her exit voices are not walked after a failure among her message voices.
    for (std::string_view exitVoice : CharacterRows[2].exitVoices) {
        if (!exitVoice.empty() && own.count(exitVoice)) {
            EXPECT_FALSE(Exists(installed(exitVoice)));
        }
    }
    // Only entries that no other character names are checked here, because a shared one may have
    // been installed rightly during an earlier character's turn.
    for (int i = 3; i < kCharacterCount; ++i)
        for (std::string_view e : voicefixture::OwnEntries(i, 0, kCharacterCount - 1))
            EXPECT_FALSE(Exists(installed(e))) << i << " " << e;

    // The next attempt goes on with what is missing.
    std::ofstream(voicefixture::VolumeFile(dir.path() + "/cdrom", lost))
        << voicefixture::WaveBytes(lost);
    // Cleared so that the counts cover the second run alone; a file installed by the first must
    // not appear in them.
    files.copies.clear();
    EXPECT_TRUE(run());
    EXPECT_FALSE(files.copies.count(installed(ownInOrder[0])));
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
}

TEST_F(WaveCopy, RetryTriesTheSameFileAgainAfterTheDiscIsInserted)
{
    const std::string disc = dir.path() + "/cdrom";
    // The filled volume is moved aside and an empty folder takes its place, like a drive without
    // the right disc.
    std::filesystem::rename(disc, dir.path() + "/elsewhere");
    std::filesystem::create_directory(disc);
    messages.answers = {MsgResult::Retry, MsgResult::Retry};
    messages.onShow = [&](const FakeMessageBoxes::Box &) {
        // The disc comes back while the second box is showing. The first attempt and the first
        // retry therefore fail, and the second retry succeeds: three attempts, two boxes.
        if (messages.shown.size() == 2) {
            std::filesystem::remove(disc);
            std::filesystem::rename(dir.path() + "/elsewhere", disc);
        }
    };
    EXPECT_TRUE(run());
    EXPECT_EQ(messages.shown.size(), 2u);
    // The same file each time, looked up again: the inserted disc spells it in lower case.
    const std::string_view first = VoiceFileSet(0).front();
    // On the empty volume no spelling can be found, so both failed attempts announce the same
    // path; the third finds the lower-case file and announces that instead.
    EXPECT_EQ(announced[0], announced[1]);
    EXPECT_EQ(announced[2], voicefixture::VolumeFile(disc, first));
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
}

TEST_F(WaveCopy, AnExistingDestinationIsNeverOverwritten)
{
    const std::string_view first = VoiceFileSet(0).front();
    std::filesystem::create_directories(std::filesystem::path(installed(first)).parent_path());
    // The content differs from what the disc holds, so an overwrite would show in the bytes as
    // well as in the copy count.
    std::ofstream(installed(first)) << "the user's own";
    ASSERT_TRUE(run());
    std::ifstream in(installed(first));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own");
    EXPECT_FALSE(files.copies.count(installed(first)));
}

TEST_F(WaveCopy, TheVoiceFolderIsMadeOneLevelOnly)
{
    // The parent folder is absent, so the voice folder cannot be made in a single step. The run
    // reports a failed copy rather than creating the parent as well.
    settings.wavedir = dir.path() + "/missing/WAVE";
    messages.answers = {MsgResult::Cancel};
    EXPECT_FALSE(run());
    EXPECT_FALSE(Exists(dir.path() + "/missing"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(WaveCopy, ExactSpellingOnTheVolumeIsTakenFirst)
{
    const std::string root = dir.path() + "/upper";
    std::filesystem::create_directories(root + "/WAVE/NOON");
    std::filesystem::create_directories(root + "/wave/noon");
    // Both spellings of the folders exist, but the file is only in the upper-case one.
    std::ofstream(root + "/WAVE/NOON/YUK00101.wav") << "upper";
    EXPECT_EQ(SourceOnVolume(files, root + "/", "\\NOON\\YUK00101.wav"),
              root + "/WAVE/NOON/YUK00101.wav");
    // A file found in neither spelling still gets a path, the exact one, which the copy can
    // announce and then fail on.
    EXPECT_EQ(SourceOnVolume(files, root + "/", "\\NOON\\MISSING1.wav"),
              root + "/WAVE/NOON/MISSING1.wav");
    // A root that is just a slash must not be doubled: the path starts with /WAVE/, not //WAVE/.
    EXPECT_EQ(SourceOnVolume(files, "/", "\\X\\Y.wav").rfind("/WAVE/", 0), 0u);
}

// The disc's file of the first voice entry, its destination, and the run under a time limit: a
// copy that blocks (on a named pipe) fails the test instead of hanging it.
class RefusedSource : public WaveCopy {
  protected:
    std::string_view first() const { return VoiceFileSet(0).front(); }
    std::string onDisc() const { return voicefixture::VolumeFile(dir.path() + "/cdrom", first()); }
    void replaceOnDisc(const std::function<void(const std::string &)> &make)
    {
        // The path must be free first, as making a link, a pipe or a folder fails on an existing
        // name. Removing a link leaves its target alone, and an empty folder goes too, so each
        // case clears away the one before it.
        std::filesystem::remove(onDisc());
        make(onDisc());
    }
    bool runWithin(std::chrono::seconds limit)
    {
        // The run gets a thread of its own so that this one can watch the time. The thread uses
        // the fixture's members, so they must not be touched until the result is fetched.
        auto copy = std::async(std::launch::async, [this] { return run(); });
        if (copy.wait_for(limit) == std::future_status::timeout) {
            ADD_FAILURE() << "the copy blocked";
            // Let a reader blocked on the pipe go.
            const int fd = open(onDisc().c_str(), O_WRONLY | O_NONBLOCK);
            // Opening the pipe for writing lets a waiting reader proceed, and closing it gives
            // that reader the end of the file. With O_NONBLOCK the open itself cannot hang: when
            // nobody is reading it returns -1 and there is nothing to close.
            if (fd >= 0)
                close(fd);
        }
        // Waits for the thread to end even after a timeout, which is why the reader had to be let
        // go first.
        return copy.get();
    }
};

TEST_F(RefusedSource, NotAVoiceFileFromTheVolumeIsAFailedCopy)
{
    const std::string privateFile = dir.path() + "/private.wav";
    // The content is a valid voice file, so the refusal must come from the link leading out of the
    // volume and not from the bytes.
    std::ofstream(privateFile) << voicefixture::WaveBytes("the user's secret");
    std::filesystem::permissions(privateFile, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);
    const struct {
        const char *name;
        std::function<void(const std::string &)> make;
    } cases[] = {
        {"link out of the volume",
         [&](const std::string &p) { std::filesystem::create_symlink(privateFile, p); }},
        {"link to a device",
         [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"named pipe", [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const std::string &p) { std::filesystem::create_directory(p); }},
        {"larger than a voice can be",
         [](const std::string &p) {
             // The header is good and the file is then extended to one byte over the limit, so
             // size alone is the ground for refusing it.
             std::ofstream(p) << voicefixture::WaveBytes("");
             std::filesystem::resize_file(p, kMaxVoiceFileBytes + 1);
         }},
        {"no RIFF at 0", [](const std::string &p) { std::ofstream(p) << "RIFX\4\0\0\0WAVEdata"; }},
        {"no WAVE at 8", [](const std::string &p) { std::ofstream(p) << "RIFF\4\0\0\0AVI data"; }},
        {"shorter than a header", [](const std::string &p) { std::ofstream(p) << "RIFF\4\0\0\0"; }},
    };
    // This is the first file a run copies, so after Cancel its folder must hold nothing at all: no
    // other voice can have arrived before it.
    const std::string destination = installed(first());
    const std::string folder = std::filesystem::path(destination).parent_path();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        replaceOnDisc(c.make);
        // Boxes and answers are set afresh for each case; otherwise the count of one box would
        // fail from the second case on.
        messages.shown.clear();
        messages.answers = {MsgResult::Cancel};
        EXPECT_FALSE(runWithin(std::chrono::seconds(20)));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kCopyFailedText);
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::RetryCancel);
        // The status is taken without following links, so even a dangling link left at the
        // destination would be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(destination)));
        // No temporary file is left beside it either.
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

TEST_F(RefusedSource, ALinkWithinTheVolumeIsCopied)
{
    // The target lies under the same volume's wave folder, which is what sets this link apart from
    // the refused ones.
    const std::string other =
        voicefixture::VolumeFile(dir.path() + "/cdrom", "\\WORK\\SHARED01.wav");
    std::filesystem::create_directories(std::filesystem::path(other).parent_path());
    std::ofstream(other) << voicefixture::WaveBytes("shared");
    replaceOnDisc([&](const std::string &p) { std::filesystem::create_symlink(other, p); });
    EXPECT_TRUE(run());
    EXPECT_TRUE(messages.shown.empty());
    std::ifstream in(installed(first()));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              voicefixture::WaveBytes("shared"));
}

// A source's permissions and modification time, as the copy must keep them.
struct Attributes {
    // Includes the set-id and sticky bits, so a copy that gained one of them would compare
    // unequal.
    std::filesystem::perms perms;
    // Whole seconds only; a difference in the fraction does not show.
    std::time_t mtime;
};

Attributes AttributesOf(const std::string &path)
{
    struct stat st;
    // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type and keeps the mode bits: 0100644 becomes 0644.
    return {static_cast<std::filesystem::perms>(st.st_mode & 07777), st.st_mtime};
}

void SetAttributes(const std::string &path, std::filesystem::perms perms, std::time_t mtime)
{
    // The first entry is the access time and the second the modification time; both get the same
    // whole second.
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    // A failure here leaves only this helper; the calling test goes on and reports its own
    // mismatches.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    std::filesystem::permissions(path, perms);
}

TEST_F(WaveCopy, ACopyKeepsTheSourcesPermissionsAndTimeAndIsNeverWider)
{
    using std::filesystem::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    // Mode 0600 next to 0444 above: one shows that a missing write permission is kept, the other
    // that nothing is opened to group or others.
    const perms privateRw = perms::owner_read | perms::owner_write;
    const std::time_t old = 1'000'000'000; // 2001
    const std::string_view voice = VoiceFileSet(0).front();
    const std::string disc = voicefixture::VolumeFile(dir.path() + "/cdrom", voice);
    for (const perms mode : {readOnly, privateRw}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetAttributes(disc, mode, old);
        // Copying a single file does not go through the run that makes the folders, so they are
        // made here, and again in the second turn after the removal.
        CreateVoiceFolders(files, settings.wavedir);
        ASSERT_TRUE(copyOne(voice, installed(voice)));
        const Attributes voiceCopy = AttributesOf(installed(voice));
        EXPECT_EQ(voiceCopy.perms, mode);
        EXPECT_EQ(voiceCopy.mtime, old);
        // The general copy (a damaged settings file put aside) keeps them too.
        const std::string aside = dir.path() + "/aside";
        ASSERT_TRUE(files.copyFile(disc, aside, true));
        EXPECT_EQ(AttributesOf(aside).perms, mode);
        EXPECT_EQ(AttributesOf(aside).mtime, old);
        // A read-only copy is still removed with the voice files.
        DeleteWaveFolder(files, settings.wavedir, "");
        // Names the folder that holds the copy, the last part of its parent path: NOON for a file
        // in WAVE/NOON. The removal also frees the destination for the next mode.
        DeleteWaveFolder(files, settings.wavedir,
                         std::filesystem::path(installed(voice)).parent_path().filename().string());
        EXPECT_FALSE(voicefixture::Exists(installed(voice)));
        std::filesystem::remove(aside);
    }
}

TEST_F(WaveCopy, AKilledCopyLeavesNoPartOfItsFileAndItsLeftoverGoesAtTheNextCopy)
{
    const std::string_view voice = VoiceFileSet(0).front();
    const std::string disc = voicefixture::VolumeFile(dir.path() + "/cdrom", voice);
    // One MiB of body, far above the limit set below, so the copy cannot finish before it is
    // stopped.
    std::ofstream(disc) << voicefixture::WaveBytes(std::string(1 << 20, 'v'));
    // Done in the parent before the fork, so that the child has only the copy itself to do.
    CreateVoiceFolders(files, settings.wavedir);
    const std::string destination = installed(voice);

    // The copying process dies when its written bytes pass 64 KiB.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal's default action dumps core; a limit of 0 keeps that file from being written.
        const struct rlimit noCore = {0, 0};
        const struct rlimit limit = {64 << 10, 64 << 10};
        setrlimit(RLIMIT_CORE, &noCore);
        // The limit is on the size of a file, here 64 << 10 = 65536 bytes. A write beyond it
        // raises SIGXFSZ, which ends the process in the middle of the copy.
        setrlimit(RLIMIT_FSIZE, &limit);
        copyOne(voice, destination);
        // Reached only when the copy was not killed. It skips the destructors and the test
        // framework's exit work, which belong to the parent, and the normal exit then fails the
        // signal check below.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(voicefixture::Exists(destination));

    // A temporary file that a copy killed a while ago left behind (where the file system has no
    // unnamed files) is removed by the next copy of that file.
    const std::string folder = std::filesystem::path(destination).parent_path();
    // A hidden name built from the destination's: for YUK00101.wav it is .YUK00101.wav.tmp-Ab12Cd,
    // in the same folder.
    const std::string leftover =
        folder + "/." + std::filesystem::path(destination).filename().string() + ".tmp-Ab12Cd";
    std::ofstream(leftover) << "RIFF";
    // Dated an hour back, so that it is plainly old and not the temporary file of a copy still
    // under way.
    SetAttributes(leftover,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                  std::time(nullptr) - 3600);
    ASSERT_TRUE(copyOne(voice, destination));
    EXPECT_FALSE(voicefixture::Exists(leftover));
    // Both must have 12 + 1048576 = 1048588 bytes, so this copy went through to the end.
    EXPECT_EQ(std::filesystem::file_size(destination), std::filesystem::file_size(disc));
}

TEST_F(WaveCopy, TooLittleFreeSpaceIsAFailedCopyBeforeAnythingIsWritten)
{
    // Every distinct voice file of the fixture fits in one 4 KiB block.
    std::set<std::string_view> unique;
    for (int i = 0; i < kCharacterCount; ++i)
        for (std::string_view e : VoiceFileSet(i))
            unique.insert(e);
    const std::uint64_t needed = BytesToCopy(files, settings, volume);
    // Space is counted in whole blocks and once for each distinct file: a body of 18 characters
    // plus the 12-byte header is 30 bytes, but counts as 4096.
    EXPECT_EQ(needed, unique.size() * 4096);

    // One byte short is already too little, while exactly the needed amount is enough for the
    // retry below.
    files.space = needed - 1;
    messages.answers = {MsgResult::Cancel};
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kCopyFailedText);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::RetryCancel);
    // The voice folder itself is absent, so the space is checked before even the folders are made.
    EXPECT_FALSE(Exists(settings.wavedir));

    // Retry after the user made room: the run goes on.
    messages.shown.clear();
    messages.answers = {MsgResult::Retry};
    // Room appears only while the box is showing. The first check of this run therefore still
    // fails, which accounts for the single box, and the one after Retry passes.
    messages.onShow = [&](const FakeMessageBoxes::Box &) { files.space = needed; };
    EXPECT_TRUE(run());
    EXPECT_EQ(messages.shown.size(), 1u);
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
    // What is installed needs no room any more.
    EXPECT_EQ(BytesToCopy(files, settings, volume), 0u);
}

} // namespace
