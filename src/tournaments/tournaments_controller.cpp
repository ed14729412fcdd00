/*
 * Links the connection, the tournament list and the dialogs. Signals from the connection go to the
 * list model first, and listeners then read the records from there. Requests go the other way,
 * from a dialog's signal through a slot here to the connection, and their outcome returns later as
 * a success, which updates the model, or a failure, which is explained to the user. Snapshots and
 * updates also queue a request for standings, sent in one go when the event loop comes round.
 * Dialogs are found again by object name, so no list of open ones is kept.
 */
#include "tournaments/tournaments_controller.h"

#include "app/find_main_window.h"
#include "app/message_box.h"
#include "connection/cm.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournaments_lobby_model.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QDebug>
#include <QMainWindow>

#include <utility>

namespace {

// The kind of the main window's offer to complete the account that a tournament registration asks for.
constexpr int completeRegistrationForTournament = 2;

// The name is the key by which raiseExisting finds an open dialog: id 7 gives "joinmtt7". Creation
// and search must both use this function.
QString joinDialogName(qint32 id)
{
    return QStringLiteral("joinmtt%1").arg(id);
}

QString detailDialogName(qint32 id)
{
    return QStringLiteral("detailmtt%1").arg(id);
}

} // namespace

// Takes an int, so values outside the enumeration can arrive; they give an empty text, and the
// failure box then ends after its first sentence.
QString registerFailedReasonText(int reason)
{
    switch (reason) {
    case tmnt_register_failed_reason::FAILED:
        return TournamentsController::tr("Failed");
    case tmnt_register_failed_reason::DENIED:
        return TournamentsController::tr("Denied");
    case tmnt_register_failed_reason::INSUFFICIENT_FUNDS:
        return TournamentsController::tr("Insufficient Funds");
    case tmnt_register_failed_reason::TOURNAMENT_FULL:
        return TournamentsController::tr("Tournament is full");
    case tmnt_register_failed_reason::ACCESS_DENIED:
        return TournamentsController::tr("Access Denied");
    case tmnt_register_failed_reason::ALREADY_REGISTERED:
        return TournamentsController::tr("Already Registered");
    case tmnt_register_failed_reason::TOURNAMENT_RUNNING:
        return TournamentsController::tr("Tournament is running");
    default:
        return QString();
    }
}

// The connection is neither owned nor checked for null, so it has to outlive the controller. The
// model is a child of the controller and goes with it.
TournamentsController::TournamentsController(ConnectionManager* cm, QObject* parent, QWidget* mainWindow, Clock& clock)
    : QObject(parent), cm_(cm), mainWindow_(mainWindow), clock_(clock), model_(new TournamentsLobbyModel(this))
{
    using CM = ConnectionManager;
    using TM = TournamentsLobbyModel;
    // The signal has two forms, a whole record and a set of changes for one id; qOverload picks
    // the one meant.
    const auto snapshot = qOverload<const TournamentInfo&>(&CM::tournamentInfoUpdate);
    const auto update = qOverload<qint32, const TournamentInfoUpdates&>(&CM::tournamentInfoUpdate);
    connect(cm_, &CM::tournamentListStarted, model_, &TM::beginTournamentBatch);
    connect(cm_, &CM::tournamentListFinished, model_, &TM::endTournamentBatch);
    connect(cm_, snapshot, model_, &TM::addOrUpdateTournament);
    // Connected before the relay on the next line. Slots called directly run in the order of
    // connection, so whoever receives updateTournamentInfo finds the changes already in the list.
    connect(cm_, update, model_, &TM::updateTournamentInfo);
    connect(cm_, update, this, &TournamentsController::updateTournamentInfo);
    connect(cm_, snapshot, this, [this](const TournamentInfo& info) { askForStandings(info.id); });
    // Being discarded from a tournament is handled like a successful unregistration of one's own.
    connect(cm_, &CM::playerDiscardedFromTournament, model_, &TM::onTournamentUnregisterSuccess);
    connect(model_, &TM::tournamentStatusChanged, this, &TournamentsController::onTournamentStatusChanged);
    connect(cm_, &CM::tournamentRegisterFailed, this, &TournamentsController::onTournamentRegisterFailed);
    connect(cm_, &CM::tournamentUnregisterFailed, this, &TournamentsController::onTournamentUnregisterFailed);
    connect(cm_, update, this, [this](qint32 id, const TournamentInfoUpdates&) { askForStandings(id); });
    standingsTimer_.setSingleShot(true);
    // With an interval of zero the timer fires once the event loop is reached again, after the
    // signals handled in this pass have queued their ids.
    standingsTimer_.setInterval(0);
    connect(&standingsTimer_, &QTimer::timeout, this, &TournamentsController::sendStandingsRequests);
    connect(cm_, &CM::tournamentRemoved, model_, &TM::onTournamentRemoved);
    connect(cm_, &CM::notifyRegistered, model_, &TM::onRegisteredNotification);
    connect(cm_, &CM::tournamentRegisterSuccess, model_, &TM::onTournamentRegisterSuccess);
    connect(cm_, &CM::tournamentUnregisterSuccess, model_, &TM::onTournamentUnregisterSuccess);
    connect(cm_, &CM::tournamentLeaveSuccess, model_, &TM::onTournamentLeaveSuccess);
}

const TournamentInfo& TournamentsController::tournament(qint32 tournamentId) const
{
    return model_->tournament(tournamentId);
}

const TournamentInfo* TournamentsController::findTournament(qint32 tournamentId) const
{
    // The test comes first because tournament() throws for an id that is not held. The pointer
    // leads to the model's record, so look it up again instead of keeping it.
    return model_->hasTournament(tournamentId) ? &model_->tournament(tournamentId) : nullptr;
}

TournamentsLobbyWindow* TournamentsController::createTournamentsLobbyWindow()
{
    auto* window = new TournamentsLobbyWindow(this, nullptr, clock_);
    window->setTournamentsLobbyModel(model_);
    return window;
}

QWidget* TournamentsController::mainWindow() const
{
    // The guarded pointer turns null when the window is destroyed, so the search also serves as a
    // fallback later on.
    if (mainWindow_)
        return mainWindow_;
    return findMainWindow();
}

QWidget* TournamentsController::lobbyWidget() const
{
    QWidget* window = mainWindow();
    // Searched by object name at every call, so a lobby widget that is replaced is still found,
    // while renaming it stops both kinds of dialog from opening.
    QWidget* lobby = window ? window->findChild<QWidget*>(QStringLiteral("lobbyWidget")) : nullptr;
    if (!lobby)
        qWarning() << "couldn't find widget 'lobbyWidget'";
    return lobby;
}

template<class Dialog>
bool TournamentsController::raiseExisting(const QString& name)
{
    // Looked for in the whole window, which may show it above its page.
    QWidget* window = mainWindow();
    // Both the type and the name must match. Without a window nothing is found and the caller goes
    // on as if no dialog were open.
    auto* dialog = window ? window->findChild<Dialog*>(name) : nullptr;
    if (!dialog)
        return false;
    dialog->showAgain();
    return true;
}

void TournamentsController::createJoinTournamentDialog(qint32 tournamentId)
{
    if (!model_->hasTournament(tournamentId))
        return;
    QWidget* parent = lobbyWidget();
    // Raising comes before building, so a second click brings the open dialog forward instead of
    // adding another with the same name.
    if (!parent || raiseExisting<JoinDialog>(joinDialogName(tournamentId)))
        return;
    const TournamentInfo& info = model_->tournament(tournamentId);
    // Accept only for a buy-in known to be covered: an unknown price offers no withdrawal.
    const std::optional<qint64> buyIn = tournamentBuyIn(info);
    // Equality is enough: a buy-in of 500 is accepted at a balance of 500 and not at 499. Until a
    // balance is reported it counts as 0, so only a buy-in of 0 passes.
    const auto joinType = buyIn && accountBalance_ >= *buyIn ? JoinDialog::AcceptJoin : JoinDialog::InsufficientFunds;
    auto* dialog = new JoinDialog(parent, info, joinType);
    connect(dialog, &JoinDialog::deposit, this, &TournamentsController::onAccountNeeded);
    connect(dialog, &JoinDialog::registerTournament, this, &TournamentsController::onTournamentRegister);
    dialog->setObjectName(joinDialogName(tournamentId));
    // Closing deletes the dialog, which frees its name; the next request then builds a new one
    // with the current record and balance.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->raise();
    dialog->showDialog(true);
}

// Works in a fixed order: connect the dialog, give it the record and the tables, then ask the
// server for standings and prizes, and show it last.
void TournamentsController::createTournamentDetailDialog(qint32 tournamentId)
{
    if (!model_->hasTournament(tournamentId))
        return;
    QWidget* parent = lobbyWidget();
    if (!parent || raiseExisting<TournamentDetailDialog>(detailDialogName(tournamentId)))
        return;
    using D = TournamentDetailDialog;
    auto* dialog = new D(parent, clock_);
    // The connections are made before the requests below go out, so no answer can arrive while the
    // dialog is not listening.
    connect(model_, &TournamentsLobbyModel::tournamentUpdated, dialog, &D::onTournamentUpdated);
    connect(model_, &TournamentsLobbyModel::tournamentRemoved, dialog, &D::onTournamentRemoved);
    connect(cm_, &ConnectionManager::tournamentRankings, dialog, &D::onTournamentRankings);
    // Registering goes through the registration dialog, with its check of the balance, whereas
    // unregistering on the next line is sent to the server directly.
    connect(dialog, &D::registerTournament, this, &TournamentsController::createJoinTournamentDialog);
    connect(dialog, &D::unregisterTournament, this, &TournamentsController::onTournamentUnregister);
    connect(dialog, &D::userMenuRequested, this, &TournamentsController::userMenuRequested);
    connect(dialog, &D::watchTable, this, &TournamentsController::watchTable);
    connect(cm_, &ConnectionManager::tournamentPrizeConfiguration, dialog, &D::onTournamentPrizeConfiguration);
    connect(this, &TournamentsController::tableWatched, dialog, &D::onTableWatched);
    dialog->setTournament(model_->tournament(tournamentId));
    // May be null, when no table model was set or it has been destroyed since.
    dialog->setTableModel(tableModel_);
    // Sent at once instead of through askForStandings, so the new dialog does not wait for the
    // timer.
    cm_->get_tournament_ranking_list(tournamentId);
    cm_->query_tournament_prize_configuration(tournamentId);
    dialog->setObjectName(detailDialogName(tournamentId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->raise();
    dialog->showDialog(true);
}

void TournamentsController::onTournamentRegister(qint32 tournamentId)
{
    // Only asks: the list stays as it is until the connection reports success, and a refusal
    // arrives in onTournamentRegisterFailed.
    cm_->register_tournament_request(tournamentId);
}

void TournamentsController::onTournamentUnregister(qint32 tournamentId)
{
    cm_->unregister_tournament_request(tournamentId);
}

void TournamentsController::getTournamentHighscores(const TournamentInfo& info)
{
    getTournamentHighscores(info.id);
}

void TournamentsController::getTournamentHighscores(qint32 tournamentId)
{
    cm_->get_tournament_ranking_list(tournamentId);
}

void TournamentsController::askForStandings(qint32 tournamentId)
{
    // The set recognises an id that is already waiting, the vector keeps the order: updates for 5,
    // 9 and 5 in one pass lead to requests for 5 and then 9.
    if (!standingsAsked_.insert(tournamentId).second)
        return;
    standingsToAsk_.push_back(tournamentId);
    standingsTimer_.start();
}

void TournamentsController::sendStandingsRequests()
{
    std::vector<qint32> ids;
    // The queue is emptied before anything is sent, so an id queued during the loop goes into a
    // new batch and does not alter the vector being walked. Clearing the set lets the same ids be
    // asked for again.
    ids.swap(standingsToAsk_);
    standingsAsked_.clear();
    for (const qint32 id : ids)
        getTournamentHighscores(id);
}

void TournamentsController::onTournamentRegisterFailed(qint32 tournamentId, tmnt_register_failed_reason::enum_t reason)
{
    const QString title = tr("Join tournament");
    // Each reason gets its own reaction: an offer to deposit, an offer to complete the account, a
    // correction of the list, or a plain message.
    switch (reason) {
    case tmnt_register_failed_reason::INSUFFICIENT_FUNDS: {
        auto* box = ModelessMsgBox::question(mainWindow(), title,
                                             tr("You don't have enough money on your account to join the "
                                                "tournament.\nDo you want to make a deposit now?"),
                                             QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        // The box does not block, so the answer may come after the controller is gone; the guarded
        // pointer turns that into doing nothing. Any answer but Yes also ends here.
        ModelessMsgBox::connectFinished(box, [controller = QPointer(this)](int answer) {
            if (answer != QDialogButtonBox::Yes || !controller)
                return;
            // The note waits for its page: said now, a refusal could follow a report of success.
            emit controller->depositRequested(true);
        });
        break;
    }
    case tmnt_register_failed_reason::ACCESS_DENIED:
        // No box here: the main window's offer takes its place.
        emit completeRegistrationRequested(completeRegistrationForTournament);
        break;
    case tmnt_register_failed_reason::ALREADY_REGISTERED:
        // Without a record there is nothing to mark as registered and no name for the message, so
        // the case ends silently.
        if (!model_->hasTournament(tournamentId))
            break;
        // The server holds the registration: the list shows it from now, as it does after a success.
        model_->onTournamentRegisterSuccess(tournamentId);
        ModelessMsgBox::information(mainWindow(), title,
                                    tr("You are already registered for tournament %1.")
                                        .arg(model_->tournament(tournamentId).name),
                                    QDialogButtonBox::Ok);
        break;
    case tmnt_register_failed_reason::TOURNAMENT_FULL:
        // The text needs the tournament's name, and looking up an unknown id would throw.
        if (model_->hasTournament(tournamentId))
            ModelessMsgBox::warning(mainWindow(), title,
                                    tr("Tournament %1 is full").arg(model_->tournament(tournamentId).name),
                                    QDialogButtonBox::Ok);
        break;
    default:
        // FAILED, DENIED and TOURNAMENT_RUNNING arrive here along with unknown values, and the
        // second line of the text tells them apart.
        ModelessMsgBox::warning(mainWindow(), title, tr("Join tournament failed!\n%1").arg(registerFailedReasonText(reason)),
                                QDialogButtonBox::Ok);
    }
}

// The id is left unnamed because the box does not say which tournament it was; the list needs no
// correction, as the request never changed it.
void TournamentsController::onTournamentUnregisterFailed(qint32, tmnt_register_failed_reason::enum_t reason)
{
    ModelessMsgBox::warning(mainWindow(), tr("Unregister from tournament"),
                            tr("Unregister from tournament failed!\n%1").arg(registerFailedReasonText(reason)),
                            QDialogButtonBox::Ok);
}

void TournamentsController::onAccountNeeded()
{
    // No note is owed on this path, unlike the deposit offered after a refused registration, which
    // passes true.
    emit depositRequested(false);
}

void TournamentsController::onTournamentStatusChanged(qint32 tournamentId, TournamentInfo::status_t oldStatus,
                                                      TournamentInfo::status_t newStatus)
{
    qDebug().noquote() << QStringLiteral("Tournament status changed: id %1 \"%2\" -> \"%3\"")
                              .arg(tournamentId)
                              .arg(tournamentStatusName(oldStatus), tournamentStatusName(newStatus));
    // A status may be reported for a tournament the list does not hold, and the lookup below would
    // throw for it.
    if (!model_->hasTournament(tournamentId))
        return;
    // The registration flag is read from the list after the change, so the announcement depends on
    // the model leaving is_registered set when a tournament is aborted.
    if (newStatus == TournamentInfo::Aborted && model_->tournament(tournamentId).is_registered)
        emit playerTournamentAborted(tournamentId);
}

void TournamentsController::onCurrentAccountBalance(qint64 cents)
{
    // Read when a registration dialog is created; one that is already open keeps the choice it was
    // given.
    accountBalance_ = cents;
}

void TournamentsController::showDepositNote()
{
    // The guarded pointer clears itself when the box is destroyed, and from then on a new note can
    // be shown.
    if (depositNote_)
        return;
    auto* note = ModelessMsgBox::information(mainWindow(), tr("Deposit"), tr("Your account is opened in a web browser"),
                                             QDialogButtonBox::Ok);
    depositNote_ = note;
}
