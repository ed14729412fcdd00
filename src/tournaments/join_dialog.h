#pragma once
// JoinDialog: confirms a tournament registration before it is sent, or, when the balance does not
// cover the buy-in, offers a deposit instead.

#include "app/mahjong_dialog.h"
#include "game_values/tournament_info.h"

#include "ui_join_dialog.h"

class QDebug;

class JoinDialog : public MahjongDialog
{
    Q_OBJECT

public:
    enum EventType : int { TournamentEvent = 1 };
    enum JoinType : int { AcceptJoin = 0, InsufficientFunds = 1 };

    // Keeps its own copy of the record, so it never reads one the tournament list has dropped.
    JoinDialog(QWidget* parent, const TournamentInfo& tournament, JoinType joinType);

    JoinType joinType() const { return joinType_; }

Q_SIGNALS:
    void registerTournament(qint32 tournamentId);
    void deposit();

public Q_SLOTS:
    void onAcceptClicked();
    void onDepositClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillTexts();

    TournamentInfo tournament_;
    EventType eventType_ = TournamentEvent;
    JoinType joinType_;
    Ui_JoinDialog ui;
};

QDebug operator<<(QDebug debug, JoinDialog::JoinType type);
QDebug operator<<(QDebug debug, JoinDialog::EventType type);
