/*
 * Tells why a hand ended without a winner, counts down to the next one and offers the buttons that
 * fit the viewer. The setters for table, end of game and observer each store their value and run
 * updateButtons, so they may be called in any order. Reason and table are kept because changeEvent
 * has to build the texts again after the form's own were restored.
 */
#include "game_window/washout_window.h"

#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_window/ready_button_wording.h"

#include <QEvent>
#include <QPixmap>

WashoutWindow::WashoutWindow(QWidget* parent)
    : MahjongDialog(parent, PartOfPage), content(new QWidget)
{
    setWidget(content);
    ui.setupUi(content);

    connect(ui.readyButton, &QAbstractButton::clicked, this, &WashoutWindow::readyButtonClicked);
    connect(ui.leaveButton, &QAbstractButton::clicked, this, &WashoutWindow::leaveButtonClicked);
    // Qt runs slots in the order of their connection, so the ready and leave signals above go out
    // while the dialog is still showing, and it hides afterwards.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui.readyButton), static_cast<QAbstractButton*>(ui.leaveButton),
                                    static_cast<QAbstractButton*>(ui.okButton)})
        connect(button, &QAbstractButton::clicked, this, &QWidget::hide);
    showTextImage();
    updateButtons();
}

void WashoutWindow::setReason(endhand_reason_t newReason)
{
    // Kept so that changeEvent can look the text up again in the new language.
    reason = newReason;
    QString text;
    switch (reason) {
    case 6:
        text = tr("Nine honors or terminals.");
        break;
    case 7:
        text = tr("Four kongs.");
        break;
    case 8:
        text = tr("Same wind discard.");
        break;
    case 9:
        text = tr("No-one declared win after all player declared riichi.");
        break;
    // Any other reason, such as the initial 4, leaves the text empty, and the label is hidden
    // below.
    default:
        break;
    }
    ui.washoutReason->setText(text);
    ui.washoutReason->setVisible(!text.isEmpty());
}

void WashoutWindow::setTableInfo(const TableInfo& info)
{
    table = info;
    updateButtons();
}

void WashoutWindow::setEndOfGame(bool end)
{
    endOfGame = end;
    updateButtons();
}

void WashoutWindow::setObserver(bool isObserver)
{
    observer = isObserver;
    updateButtons();
}

void WashoutWindow::startCountdown(const QDateTime& end)
{
    // The comparison uses the server's time, as the timer itself does; an end equal to the current
    // time already counts as past.
    const bool ahead = Singleton<ServerTime>::instance()->currentTime() < end;
    ui.nextRoundLabel->setVisible(ahead);
    ui.nextRoundTimer->setVisible(ahead);
    ui.nextRoundTimer->setEndTime(end);
}

void WashoutWindow::stopCountdown()
{
    // A default span replaces the old deadline, so the timer does not keep counting towards it
    // while hidden.
    ui.nextRoundTimer->setTimeSpan(TimeSpan());
    ui.nextRoundLabel->hide();
    ui.nextRoundTimer->hide();
}

void WashoutWindow::updateButtons()
{
    // An observer gets only the OK button, which closes the dialog and emits neither signal of
    // this class.
    if (observer) {
        ui.readyButton->hide();
        ui.leaveButton->hide();
        ui.okButton->show();
        ui.okButton->setDefault(true);
        return;
    }
    // The leave button is neither shown nor hidden in this branch; it goes to wordReadyButton
    // together with the table and the end-of-game flag.
    ui.okButton->hide();
    wordReadyButton(ui.readyButton, ui.leaveButton, table, endOfGame);
    ui.readyButton->show();
    ui.readyButton->setDefault(true);
}

void WashoutWindow::showTextImage()
{
    ui.textImage->setPixmap(QPixmap(QStringLiteral("textimages:washout.png")));
}

void WashoutWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.textImage->clear();
        ui.washoutReason->clear();
        ui.retranslateUi(content);
        showTextImage();
        // tr() translates at the moment of the call, so the text is looked up again from the
        // stored reason.
        setReason(reason);
        // Unlike the form's generic word, the ready button keeps the wording of its table.
        updateButtons();
    }
    MahjongDialog::changeEvent(event);
}
