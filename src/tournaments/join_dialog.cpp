/*
 * Asks the player to confirm a tournament registration, or to deposit when the funds fall short.
 * The join type given at construction decides which button shows and which explanation goes with
 * it. The dialog carries out neither action: it emits a signal and closes. Its texts come from the
 * copy of the tournament it keeps, so they can be filled again after a language change.
 */
#include "tournaments/join_dialog.h"

#include "base/utils.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_registered_info.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>

JoinDialog::JoinDialog(QWidget* parent, const TournamentInfo& tournament, JoinType joinType)
    : MahjongDialog(parent, ShowCloseButton | BelongsToPage), tournament_(tournament), joinType_(joinType)
{
    auto* content = new QFrame;
    setWidget(content);
    ui.setupUi(content);
    content->setWindowTitle(QString());

    connect(ui.cancelButton, &QPushButton::clicked, this, &MahjongDialog::onCloseClicked);
    connect(ui.acceptButton, &QPushButton::clicked, this, &JoinDialog::onAcceptClicked);
    connect(ui.depositButton, &QPushButton::clicked, this, &JoinDialog::onDepositClicked);

    // Return answers with the button shown beside Cancel.
    switch (joinType_) {
    case AcceptJoin:
        ui.depositButton->hide();
        ui.acceptButton->setDefault(true);
        break;
    case InsufficientFunds:
        ui.acceptButton->hide();
        ui.depositButton->setDefault(true);
        break;
    // Neither button is hidden or made the default for an unknown type.
    default:
        qWarning() << "unknown join type" << joinType_;
    }
    // Needs the labels that setupUi created, so it comes after it.
    fillTexts();
}

void JoinDialog::fillTexts()
{
    if (eventType_ != TournamentEvent)
        return;
    setWindowTitle(tr("Tournament registration"));
    // Each text takes a single arg call, so a name that itself contains %1 is shown as it is.
    ui.nameLabel->setText(tr("Name: %1").arg(tournament_.name));
    ui.startsLabel->setText(tr("Start: %1").arg(localDateTimeString(tournament_.start)));
    ui.rulesLabel->setText(tr("Rules: %1").arg(rulesetName(tournament_.ruleset)));
    ui.buyInLabel->setText(tr("Buy-in: %1").arg(tournamentBuyInText(tournament_)));
    ui.potLabel->setText(tr("Pot: %1").arg(tournamentPotText(tournament_)));
    ui.registeredLabel->setText(
        tr("Registered Players: %1")
            .arg(TournamentRegisteredInfo{tournament_.registered, tournament_.maxPlayers}.registeredPlayersText()));
    switch (joinType_) {
    case AcceptJoin:
        ui.confirmationInfoLabel->setText(
            tr("Accepting the tournament will withdraw the buy-in from your account. If you choose to unregister from "
               "the tournament at a later time, but before the tournament starts, the buy-in will be refunded to your "
               "account."));
        break;
    case InsufficientFunds:
        ui.confirmationInfoLabel->setText(tr("You do not have sufficient funds in your account to play. Please deposit "
                                             "more money to your account to continue playing."));
        break;
    default:
        // Leaves no explanation standing that belongs to another join type.
        ui.confirmationInfoLabel->clear();
        qWarning() << "unknown join type" << joinType_;
    }
}

void JoinDialog::onAcceptClicked()
{
    // For any other event type nothing is emitted and the dialog stays open.
    if (eventType_ != TournamentEvent) {
        qWarning() << "unknown event type" << eventType_;
        return;
    }
    // Emitted before closing, so directly connected receivers run while the dialog is still open.
    emit registerTournament(tournament_.id);
    close();
}

void JoinDialog::onDepositClicked()
{
    emit deposit();
    close();
}

void JoinDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // fillTexts does not touch the buttons, so their texts are renewed here; it then redoes
        // the title and the labels.
        ui.cancelButton->setText(QCoreApplication::translate("JoinDialog", "Cancel"));
        ui.acceptButton->setText(QCoreApplication::translate("JoinDialog", "Accept"));
        ui.depositButton->setText(QCoreApplication::translate("JoinDialog", "Deposit"));
        fillTexts();
    }
    MahjongDialog::changeEvent(event);
}

QDebug operator<<(QDebug debug, JoinDialog::JoinType type)
{
    // Restores the stream's settings on return; otherwise nospace would also run together whatever
    // the caller prints next.
    QDebugStateSaver saver(debug);
    debug.nospace() << static_cast<unsigned>(type);
    return debug;
}

QDebug operator<<(QDebug debug, JoinDialog::EventType type)
{
    QDebugStateSaver saver(debug);
    // Prints the bare number, which also works for a value outside the enum's named ones.
    debug.nospace() << static_cast<unsigned>(type);
    return debug;
}
