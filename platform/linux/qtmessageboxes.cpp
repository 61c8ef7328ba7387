/*
 * Builds a QMessageBox on the stack for each call and runs it with exec(), so the caller waits in
 * a nested event loop until the box closes. show() maps the button and icon enums to Qt's and the
 * answer back; the two error calls share the title given at construction and return nothing.
 */
#include "platform/linux/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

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
        // Names the button that Escape and the window's close button stand for, since neither Yes
        // nor No has the cancel role.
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
        // Cancel has no case of its own and arrives here, as does any other answer; a Yes/No
        // caller gets No, never a Cancel it did not offer.
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
}

void QtMessageBoxes::showError(const std::string &text)
{
    QMessageBox box(QMessageBox::Critical, m_errorTitle, QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtMessageBoxes::showTimedError(const std::string &text, int seconds)
{
    QMessageBox box(QMessageBox::Critical, m_errorTitle, QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Set before exec(), which blocks; the timer fires inside its event loop, so 5 seconds become
    // 5000 ms. With the box as context, the call is dropped if the user closes the box first.
    QTimer::singleShot(seconds * 1000, &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
}
