// dodivaza_bench_wavecopy <disc folder> <voice folder>
//
// The voice copy dialog over the real file service, with the disc folder as the only volume (a
// CD-ROM) and every character selected for files: the dialog is shown, OK is pressed once it is
// mapped, and the program prints the milliseconds from OK to the dialog's close and the dialog's
// result ("copy_ms 812.4 result 1"). Runs on whatever platform QT_QPA_PLATFORM names.

#include "core/settings.h"
#include "platform/drives.h"
#include "platform/linux/linuxprogrampaths.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/qt/qtmessageboxes.h"
#include "voice/frmwave.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class OneDisc : public Drives {
  public:
    explicit OneDisc(std::string root) : m_root(std::move(root)) {}
    std::vector<Volume> volumes() const override { return {{m_root, "DEMO", true, "iso9660"}}; }

  private:
    std::string m_root;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <disc folder> <voice folder>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    PosixFileSystem files;
    QtMessageBoxes messages("WAVEファイルのコピー");
    const OneDisc drives(std::string(argv[1]) + "/");
    TSettings settings;
    settings.wavedir = argv[2];
    settings.usewave = "1111111111";
    const LinuxProgramPaths paths(files);
    TfrmWave dialog(nullptr, files, messages, drives, paths, settings);
    QElapsedTimer timer;
    QTimer::singleShot(300, &dialog, [&] {
        timer.start();
        dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    const int result = dialog.exec();
    std::printf("copy_ms %.1f result %d\n", double(timer.nsecsElapsed()) / 1e6, result);
    return 0;
}
