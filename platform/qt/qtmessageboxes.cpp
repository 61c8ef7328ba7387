/*
 * Shows messages in two ways. show() and showError() run the box's own event loop and return once
 * it is answered, while showTimedError() puts a box on the heap, starts its timer and returns at
 * once. Timed boxes delete themselves on closing, so the list holds QPointers, which turn null at
 * that moment.
 */
#include "platform/qt/qtmessageboxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>

QtMessageBoxes::QtMessageBoxes(const std::string &errorTitle)
    : m_errorTitle(QString::fromStdString(errorTitle))
{
}

MsgResult QtMessageBoxes::show(const std::string &title, const std::string &text,
                               MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Makes Escape and the window's close control answer No.
        box.setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    default:
        // Cancel arrives here, as does a result not listed above, which a yes-or-no question takes
        // as No.
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
}

void QtMessageBoxes::showError(const std::string &text)
{
    QMessageBox box(QMessageBox::Critical, m_errorTitle, QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

namespace {

// Pixels between the timed error box and the window it keeps clear of.
constexpr int kClearance = 8;

} // namespace

QtMessageBoxes::~QtMessageBoxes()
{
    // Boxes that closed earlier left null pointers, and deleting null does nothing.
    for (const QPointer<QMessageBox> &box : m_timedBoxes)
        delete box.data();
}

void QtMessageBoxes::showTimedError(const std::string &text, int seconds, const KeepClearOf &window)
{
    auto *box = new QMessageBox(QMessageBox::Critical, m_errorTitle, QString::fromStdString(text),
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowModality(Qt::NonModal);
    const PlaceRect &frame = window.frame;
    const QScreen *screen = QGuiApplication::screenAt(
        QPoint(frame.left + frame.width / 2, frame.top + frame.height / 2));
    // screenAt() gives null when the window's centre lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const PlaceRect &client = window.client;
    const QSize size = box->sizeHint();
    // The box has no frame to measure before it is shown, so the other window's borders stand in:
    // a 410x330 frame around a 400x300 client area turns a 300x120 hint into 310x150.
    const PlacePoint at = PlaceClearOf(
        frame,
        {size.width() + frame.width - client.width, size.height() + frame.height - client.height},
        {area.left(), area.top(), area.width(), area.height()}, kClearance);
    // The client area's place: a window manager that has not framed the box yet keeps it there.
    box->setGeometry(at.left + client.left - frame.left, at.top + client.top - frame.top,
                     size.width(), size.height());
    // The box is also the timer's context object, so a box closed and deleted early cancels the
    // call.
    QTimer::singleShot(seconds * 1000, box, [box] { box->done(QMessageBox::Ok); });
    // Drops the boxes gone since the last error, so that the list does not keep growing.
    m_timedBoxes.erase(std::remove(m_timedBoxes.begin(), m_timedBoxes.end(), nullptr),
                       m_timedBoxes.end());
    m_timedBoxes.emplace_back(box);
    box->show();
}
