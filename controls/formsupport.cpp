#include "controls/formsupport.h"

#include "core/placement.h"

#include <QScreen>
#include <QWidget>

QFont FormFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    return font;
}

QFont FixedFormFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans Mono CJK JP")});
    font.setPixelSize(pixelSize);
    return font;
}

void PlaceDialogOverOwner(QWidget &dialog, const QWidget &owner)
{
    const QRect screen = owner.screen()->geometry();
    const QRect frame = owner.frameGeometry();
    const QSize decoration = frame.size() - owner.geometry().size();
    const QSize size = dialog.size() + decoration;
    const PlacePoint at = PlaceOverOwner(
        {frame.left() - screen.left(), frame.top() - screen.top(), frame.width(), frame.height()},
        {size.width(), size.height()}, {screen.width(), screen.height()});
    dialog.move(screen.left() + at.left, screen.top() + at.top);
}
