// The yardstick of the start-up benchmark: the least a Qt Widgets program does to put a window
// of the greeting window's size on the screen. It shows an empty 416 x 96 window and ends one
// second later, as the greeting window does with a display time of one second. With "--label" it
// also shows one greeting line in the greeting window's font, which tells how much of a start
// goes to finding, loading and drawing a Japanese font.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(416, 96);
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("ＭＳ Ｐゴシック"),
                          QStringLiteral("Noto Sans CJK JP")});
        font.setPixelSize(16);
        font.setBold(true);
        auto *label = new QLabel(QStringLiteral("開店の準備、一緒にしましょうね"), &window);
        label->setFont(font);
        label->setGeometry(56, 8, 293, 16);
    }
    window.show();
    QTimer::singleShot(1000, &app, &QApplication::quit);
    return app.exec();
}
