/*
 * Draws the closed box in two steps, frame and arrow first, then the label, whose text alone is
 * replaced by the shortened one from shownText.
 */
#include "controls/drivecombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

TDriveComboBox::TDriveComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

QString TDriveComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect area =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Text that fits comes back unchanged; two pixels of the field's width are kept free.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, area.width() - 2);
}

void TDriveComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
