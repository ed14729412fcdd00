#pragma once
// The claim dialog: one row per offered meld, a Mahjong button, and Riichi, Pass and Close, each
// shown only when it applies. It reports the player's choice and decides nothing; the table window
// sends the answer, times the dialog out and removes it.

#include "app/mahjong_dialog.h"
#include "game_values/meld_offer.h"
#include "ui_meld_auction.h"

#include <QList>

#include <memory>

class QFrame;

class MeldAuction : public MahjongDialog
{
    Q_OBJECT

public:
    // The auction types, which choose the title.
    enum Type { ClaimDiscard = 0, SelfDrawn = 1, RobKong = 2, ReplaceTiles = 3 };

    explicit MeldAuction(QWidget* parent);
    ~MeldAuction() override;

    void enablePass();
    void showCloseButton();
    void setAuctionType(int type);
    int auctionType() const { return type; }
    // Riichi and mahjong offers show their buttons; every other offer adds a row. Throws
    // std::runtime_error, with the rows added so far left in place, for an offer a row refuses.
    void addOffer(const meld_offer& offer, const tile& discard);
    void clear();

signals:
    void meldSelected(meld_offer offer);
    void passSelected();
    void closeSelected();

public slots:
    void mahjongClicked();
    void riichiClicked();
    void passClicked();
    void closeClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateTitle();
    void updateMahjongText();

    Ui_MeldAuction ui;
    QFrame* content;
    // The rows and the separator lines after them, in display order.
    QList<std::shared_ptr<QFrame>> rows;
    bool mahjong = false;
    bool pass = false;
    int type = ClaimDiscard;
};
