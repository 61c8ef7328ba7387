#pragma once
// The drive box: a combo box of volumes whose chosen entry is shown whole when it fits and
// otherwise shortened in the middle with an ellipsis ("GAME (/media/ta…/GAME/)"), so that both
// the volume's name and the end of its mount point stay in view. The list that drops down shows
// every entry whole, and the tool tip names the chosen one in full.

#include <QComboBox>

class TDriveComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit TDriveComboBox(QWidget *parent = nullptr);

    // The chosen entry's text as the box draws it, in the box's font and its text area.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
};
