#pragma once
// The profile viewer of the settings window: one character's profile at a time (full name,
// birthday, zodiac sign, blood type, height, measurements, personality) beside a picture button
// with her sprite, which flips between frames 0 and 1 every 400 ms. The menu lists all ten
// characters; a click on the picture steps to the next one, from the last back to the first.
// It only reads the character tables and the image store (frmData, which the settings window
// holds); nothing survives from one opening to the next.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

#include "content/tables.h"
#include "profile/logic/profiletext.h"

class MessageBoxes;
class QAction;
class QLabel;
class QTimer;

namespace Ui {
class TfrmGirl;
}

class TfrmGirl : public QDialog {
    Q_OBJECT

  public:
    // owner: the settings window, never null; the viewer is placed over it. frmData must exist.
    // messages shows an error of the viewer's handlers and must outlive it.
    TfrmGirl(QWidget *owner, MessageBoxes &messages);
    ~TfrmGirl() override;

    // Fills the seven value labels and the picture of the marked character; does nothing when no
    // menu item is marked.
    void ShowProfile();
    // Makes frame animFrame of character n (0..9), as stored, the picture of bbtChara.
    void SetCharaGlyph(int n);
    // Marks sender (one of mnuGirl0..mnuGirl9) as the only marked item and shows its character.
    void mnuGirlClick(QAction *sender);
    // Steps to the next character, from 9 back to 0.
    void bbtCharaClick();
    // The animation tick: flips animFrame between 0 and 1 and refreshes the profile.
    void timTimerTimer();
    void bbtCloseClick();

  private:
    void FormCreate();
    // Index 0..9 of the first marked menu item, or -1 when none is marked.
    int markedIndex() const;

    MessageBoxes &m_messages;
    std::unique_ptr<Ui::TfrmGirl> ui;
    std::array<QAction *, kCharacterCount> m_girlItems{};
    std::array<QLabel *, kProfileLineCount> m_valueLabels{};
    QTimer *timTimer = nullptr;
    std::int32_t animFrame = 0; // 0 or 1
};
