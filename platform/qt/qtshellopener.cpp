/*
 * Hands a web address or file path to the desktop's handler and refuses empty text.
 */
#include "platform/qt/qtshellopener.h"

#include <QDesktopServices>
#include <QUrl>

bool QtShellOpener::open(const std::string &fileOrUrl)
{
    const QString text = QString::fromStdString(fileOrUrl);
    if (text.isEmpty())
        return false;
    const bool web = text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return QDesktopServices::openUrl(web ? QUrl(text) : QUrl::fromLocalFile(text));
}
