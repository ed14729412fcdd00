/*
 * Offers a button for each kind of action on the own draw and passes each click on as a signal. It
 * keeps no offers itself: setOffers() or showCancelOnly() decides afresh which buttons show, and
 * the owner reacts to the signals.
 */
#include "game_window/concealed_action_dialog.h"

#include <QEvent>

ConcealedActionDialog::ConcealedActionDialog(QWidget* parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    connect(ui.riichiButton, &QAbstractButton::clicked, this, &ConcealedActionDialog::riichiSelected);
    connect(ui.kongButton, &QAbstractButton::clicked, this, &ConcealedActionDialog::kongSelected);
    connect(ui.pongToKongButton, &QAbstractButton::clicked, this, &ConcealedActionDialog::pongToKongSelected);
    connect(ui.replaceBonusButton, &QAbstractButton::clicked, this, &ConcealedActionDialog::replaceFlowerSelected);
    connect(ui.cancelButton, &QAbstractButton::clicked, this, &ConcealedActionDialog::cancelSelected);
}

void ConcealedActionDialog::setOffers(const meld_offer_vector& offers)
{
    // Everything is hidden first, so no button stays from an earlier call. Two KONG offers show
    // the one kong button, an empty list shows none, and Cancel stays hidden until
    // showCancelOnly().
    ui.kongButton->hide();
    ui.pongToKongButton->hide();
    ui.replaceBonusButton->hide();
    ui.riichiButton->hide();
    ui.cancelButton->hide();
    for (const meld_offer& offer : offers) {
        switch (offer.type) {
        case RIICHI:
            ui.riichiButton->show();
            break;
        case KONG:
            ui.kongButton->show();
            break;
        case PONG_TO_KONG:
            ui.pongToKongButton->show();
            break;
        case BONUS:
            ui.replaceBonusButton->show();
            break;
        default:
            break;
        }
    }
}

void ConcealedActionDialog::showCancelOnly()
{
    ui.kongButton->hide();
    ui.pongToKongButton->hide();
    ui.replaceBonusButton->hide();
    ui.riichiButton->hide();
    ui.cancelButton->show();
}

void ConcealedActionDialog::changeEvent(QEvent* event)
{
    // This renews the texts only; which buttons show does not change.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QFrame::changeEvent(event);
}
