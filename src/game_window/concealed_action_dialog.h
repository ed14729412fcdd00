#pragma once
// The column of buttons beside the player's own hand for the actions the own draw allows: riichi,
// a concealed kong, a pong extended to a kong, a bonus tile replaced. While the player picks the
// tile for one of them only Cancel shows. The owner shows, hides and places it.

#include "game_values/meld_offer.h"
#include "ui_concealed_action_dialog.h"

#include <QFrame>

class ConcealedActionDialog : public QFrame
{
    Q_OBJECT

public:
    explicit ConcealedActionDialog(QWidget* parent);

    // Shows the button of every offered action; offers of other kinds show nothing.
    void setOffers(const meld_offer_vector& offers);
    void showCancelOnly();

signals:
    void riichiSelected();
    void kongSelected();
    void pongToKongSelected();
    void replaceFlowerSelected();
    void cancelSelected();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_ConcealedActionDialog ui;
};
