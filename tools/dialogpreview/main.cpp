// Shows the profile viewer or the version box over a stand-in settings window, as the user sees
// them, and saves the dialog's picture (menu bar included, window frame excluded) for a look:
//   dodivaza_profile_preview girl <character 0..9> <frame 0|1> <out.png>
//   dodivaza_profile_preview ver <out.png>
//   dodivaza_profile_preview init <out.png>   (the voice selection)
//   dodivaza_profile_preview wave <out.png>   (the voice copy, listing this machine's volumes)
// With no out.png the dialog stays open, animated, until it is closed.

#include "core/mode.h"
#include "core/settings.h"
#include "platform/linux/linuxservices.h"
#include "profile/frmgirl.h"
#include "settings/frmver.h"
#include "sprites/imagestore.h"
#include "voice/frminit.h"
#include "voice/frmwave.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool girl = !args.isEmpty() && args[0] == QLatin1String("girl");
    const QString kind = args.value(0);
    const bool simple = kind == QLatin1String("ver") || kind == QLatin1String("init") ||
                        kind == QLatin1String("wave");
    if (!(girl && (args.size() == 3 || args.size() == 4)) && !(simple && args.size() <= 2)) {
        std::fprintf(stderr, "usage: %s girl <0..9> <0|1> [out.png] | ver|init|wave [out.png]\n",
                     argv[0]);
        return 2;
    }

    QWidget settingsWindow;
    settingsWindow.setWindowTitle(QStringLiteral("すずらん起動カウンター"));
    settingsWindow.setGeometry(200, 150, 280, 372);
    CreateDataForm(&settingsWindow);
    settingsWindow.show();

    LinuxServices services(kApplicationTitle);
    TSettings settings;
    settings.usewave = "1011011101";

    std::unique_ptr<QDialog> dialog;
    QString out;
    if (girl) {
        auto viewer = std::make_unique<TfrmGirl>(&settingsWindow, services.messages);
        for (int i = 0; i < args[1].toInt(); ++i)
            viewer->bbtCharaClick();
        if (args[2] == QLatin1String("1"))
            viewer->timTimerTimer();
        out = args.value(3);
        if (!out.isEmpty())
            viewer->findChild<QTimer *>(QStringLiteral("timTimer"))->stop();
        dialog = std::move(viewer);
    } else {
        if (kind == QLatin1String("init"))
            dialog = std::make_unique<TfrmInit>(&settingsWindow, settings);
        else if (kind == QLatin1String("wave"))
            dialog = std::make_unique<TfrmWave>(&settingsWindow, services.files, services.messages,
                                                services.drives, services.paths, settings);
        else
            dialog = std::make_unique<TfrmVer>(&settingsWindow);
        out = args.value(1);
    }
    dialog->show();
    if (!out.isEmpty()) {
        QTimer::singleShot(500, [&] {
            dialog->grab().save(out);
            app.quit();
        });
    }
    QObject::connect(dialog.get(), &QDialog::finished, &app, &QApplication::quit);
    const int code = app.exec();
    FreeDataForm();
    return code;
}
