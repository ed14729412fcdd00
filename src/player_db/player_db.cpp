/*
 * Keeps screen names and avatars by player id, fed by signals from the game-server connection and
 * the chat client. Names learnt from either the server or a local change pass through recordName,
 * so a lookup by name answers only for names already met. An avatar request goes through
 * requestVCard, which marks the player in vCardsInFlight; onVCardReceived accepts only players
 * marked there, fills the cache and announces the picture. A refusal is kept in refusedPictures
 * with the hash last announced, and requestVCard and onPresence both consult it before asking
 * again.
 */
#include "player_db/player_db.h"

#include "connection/cm.h"
#include "xmpp_client/xmpp_client.h"

#include <QDebug>

#include <stdexcept>

namespace {

// A screen name as a case-insensitive QString comparison sees it: each character case-folded on
// its own, so names that differ only in case have one key.
QString nameKey(const QString& name)
{
    // Folding keeps the length in code units: a pair folds to a pair, anything else to one unit. Every name the
    // client learns passes here, most of them plain ASCII, which folds without the tables.
    QString key(name.size(), Qt::Uninitialized);
    // The key starts uninitialized, so the loop has to write every unit.
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() < 0x80) {
            out[i] = c.unicode() >= u'A' && c.unicode() <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
        } else if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            // U+10400 (D801 DC00) folds to U+10428 (D801 DC28). Folding the halves separately
            // would leave them unchanged and give the two cases different keys.
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name.at(i + 1)));
            out[i] = QChar::highSurrogate(folded);
            out[++i] = QChar::lowSurrogate(folded);
        } else {
            // An unpaired surrogate also lands here. Folding is one to one, so "ß" stays as it is
            // and never matches "ss".
            out[i] = c.toCaseFolded().unicode();
        }
    }
    return key;
}

} // namespace

const QStringList& PlayerDb::defaultAvatarFiles()
{
    static const QStringList files{
        QStringLiteral("resources:/avatar-default-1.png"),     QStringLiteral("resources:/avatar-default-2.png"),
        QStringLiteral("resources:/avatar-default-blue.png"),  QStringLiteral("resources:/avatar-default-brown.png"),
        QStringLiteral("resources:/avatar-default-brown2.png"), QStringLiteral("resources:/avatar-default-green.png"),
        QStringLiteral("resources:/avatar-default-purple.png"), QStringLiteral("resources:/avatar-default-red.png"),
        QStringLiteral("resources:/avatar-default-yellow.png"),
    };
    return files;
}

PlayerDb::PlayerDb(ConnectionManager* connectionManager, XMPPClient* xmppClient, QObject* parent, Clock& clock)
    : QObject(parent)
    , connectionManager(connectionManager)
    , xmppClient(xmppClient)
    , clock(clock)
{
    // These answers are relayed signal to signal and change no state here.
    connect(connectionManager, &ConnectionManager::registerUserOk, this, &PlayerDb::registerUserOk);
    connect(connectionManager, &ConnectionManager::registerUserFailed, this, &PlayerDb::registerUserFailed);
    connect(connectionManager, &ConnectionManager::setScreennameOk, this, &PlayerDb::setScreennameOk);
    connect(connectionManager, &ConnectionManager::setScreennameFailed, this, &PlayerDb::setScreennameFailed);
    connect(connectionManager, &ConnectionManager::changePasswordOk, this, &PlayerDb::changePasswordOk);
    connect(connectionManager, &ConnectionManager::changePasswordFailed, this, &PlayerDb::changePasswordFailed);

    // Answers that carry a name go through slots instead, which record it before passing it on.
    connect(connectionManager, &ConnectionManager::playerNameUpdate, this, &PlayerDb::onPlayerNameUpdate);
    connect(connectionManager, &ConnectionManager::queryScreennameOk, this, &PlayerDb::onQueryScreennameOk);
    connect(connectionManager, &ConnectionManager::queryScreennameFailed, this, &PlayerDb::onQueryScreennameFailed);

    connect(xmppClient, &XMPPClient::connected, this, &PlayerDb::onXMPPConnected);
    connect(xmppClient, &XMPPClient::disconnected, this, &PlayerDb::onXMPPDisconnected);
    connect(xmppClient, &XMPPClient::vCardReceived, this, &PlayerDb::onVCardReceived);
    connect(xmppClient, &XMPPClient::vCardReceivedError, this, &PlayerDb::onVCardReceivedError);
    connect(xmppClient, &XMPPClient::vCardRetryLater, this, &PlayerDb::onVCardRetryLater);
    connect(xmppClient, &XMPPClient::uploadVCardOk, this, &PlayerDb::onUploadVCardOk);
    connect(xmppClient, &XMPPClient::uploadVCardError, this, &PlayerDb::onUploadVCardError);
    connect(xmppClient, &XMPPClient::presence, this, &PlayerDb::onPresence);
}

QString PlayerDb::screenname(qint32 pid) const
{
    // Names by pid are not kept here; pidByName serves only the opposite direction.
    return connectionManager->player_name(pid);
}

QString PlayerDb::screennameForJid(const XMPPJid& jid) const
{
    return screenname(pidFromJid(jid));
}

int PlayerDb::pidFromJid(const XMPPJid& jid)
{
    return jid.node().toInt();
}

XMPPJid PlayerDb::jidForPid(qint32 pid) const
{
    // The empty resource lets playerOf compare the result with a bare address.
    return XMPPJid(xmppClient->serverJid().toString(), QString::number(pid), QString());
}

int PlayerDb::pidForScreenname(const QString& name) const
{
    return pidByName.value(nameKey(name), -1);
}

bool PlayerDb::hasScreenname(const QString& name) const
{
    return pidByName.contains(nameKey(name));
}

XMPPJid PlayerDb::jidForScreenname(const QString& name) const
{
    // An unrecorded name gives pid -1 and so an address with node "-1"; hasScreenname tells that
    // case apart beforehand.
    return jidForPid(pidForScreenname(name));
}

void PlayerDb::recordName(const QString& name, int pid)
{
    // The pid is the last one written for any case of the name.
    pidByName.insert(nameKey(name), pid);
}

bool PlayerDb::xmppReady() const
{
    return xmppClient->state() == XMPPClient::Ready;
}

int PlayerDb::playerOf(const XMPPJid& sender) const
{
    // Rebuilding the address from the number checks domain and spelling at once: "42" at another
    // server is turned down, and so is "042", which parses to 42 but is rebuilt as "42".
    const int pid = pidFromJid(sender);
    if (pid <= 0 || xmppClient->serverJid().isNull() || sender.bare() != jidForPid(pid))
        return 0;
    return pid;
}

QPixmap PlayerDb::picture(qint32 pid, bool useDefault)
{
    if (const auto cached = pictures.constFind(pid); cached != pictures.cend()) {
        if (!cached->second.isNull())
            return cached->second;
    } else if (pid > 0 && xmppReady()) {
        requestVCard(pid);
    }
    return useDefault ? defaultPicture(static_cast<unsigned>(pid)) : QPixmap();
}

QPixmap PlayerDb::defaultPicture(unsigned pid)
{
    // The divisor must match the length of the list. Being unsigned, the pid gives a valid index
    // even for -1: 4294967295 % 9 is 3.
    return QPixmap(defaultAvatarFiles().at(static_cast<qsizetype>(pid % 9)));
}

void PlayerDb::requestVCard(qint32 pid)
{
    // One request per player until it is answered: pictures are asked for on every repaint.
    if (pid <= 0 || vCardsInFlight.contains(pid) || !xmppReady())
        return;
    if (const auto refused = refusedPictures.constFind(pid); refused != refusedPictures.cend()) {
        // With a refusal at 1,000,000 ms, calls return here until the clock reaches 1,600,000. The
        // monotonic clock keeps changes to the system time out of this.
        if (clock.monotonicMilliseconds() - refused->at < pictureRetryMs)
            return;
        // Dropped before the request is made, so if that throws, the next call may try again
        // without another wait.
        refusedPictures.erase(refused);
    }
    const XMPPJid jid = jidForPid(pid);
    try {
        xmppClient->requestVCard(jid);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("vCard request for player %1 failed:").arg(pid)
                             << QString::fromLocal8Bit(e.what());
        return;
    }
    // Marked only once the request has gone out; after an exception the player would otherwise
    // count as pending with no answer to come.
    vCardsInFlight.insert(pid);
}

void PlayerDb::queryScreenname(const QString& name)
{
    connectionManager->query_screenname_info(name);
}

void PlayerDb::registerUser(const QString& user, const QString& password, const QString& email,
                            const QString& affiliateCode)
{
    connectionManager->register_user(user, password, email, affiliateCode);
}

void PlayerDb::changePassword(const QString& password)
{
    connectionManager->change_password(password);
}

void PlayerDb::setScreenname(const QString& name)
{
    connectionManager->set_screenname(name);
    ownName = name;
    recordName(name, ownPlayerId);
    emit playerNameUpdate(ownPlayerId, name);
}

void PlayerDb::setOwnPlayer(qint32 pid, const QString& name)
{
    ownName = name;
    recordName(name, pid);
    // ownPlayerId changes only further down, so listeners that call ownPid() during this signal
    // still get the previous id.
    emit playerNameUpdate(pid, name);
    // Logging in again as the same player asks for no picture here; onXMPPConnected does that when
    // the chat connection returns.
    if (pid == ownPlayerId)
        return;
    ownPlayerId = pid;
    // Without a ready chat connection the signal lets views switch to the new player's cached or
    // default picture, and onXMPPConnected sends the request later.
    if (xmppReady())
        requestVCard(pid);
    else
        emit playerPictureUpdate(pid);
}

void PlayerDb::setPicture(const QImage& photo)
{
    if (!xmppReady()) {
        emit changePictureFailed();
        return;
    }
    XMPPVCard vCard;
    vCard.setPhoto(photo);
    try {
        xmppClient->uploadVCard(vCard);
    } catch (const std::exception& e) {
        // A throw is reported through the same signal as a refused upload, so callers have one
        // failure path.
        qWarning().noquote() << QStringLiteral("Picture upload failed:") << QString::fromLocal8Bit(e.what());
        emit changePictureFailed();
    }
}

void PlayerDb::onPlayerNameUpdate(qint32 pid, const QString& name)
{
    // Recorded first, so a listener that looks the name up during the signal finds it.
    recordName(name, pid);
    emit playerNameUpdate(pid, name);
}

void PlayerDb::onQueryScreennameOk(const QString& screenname, qint32 pid, bool)
{
    recordName(screenname, pid);
    emit searchJidResult(jidForPid(pid));
}

void PlayerDb::onQueryScreennameFailed(const QString& reason)
{
    emit searchJidError(reason);
}

void PlayerDb::onXMPPConnected()
{
    // The pid is -1 before the first login; if chat connects that early, setOwnPlayer makes the
    // request instead.
    if (ownPlayerId != -1)
        requestVCard(ownPlayerId);
}

void PlayerDb::onXMPPDisconnected()
{
    // Every pending request has ended with the connection; a later picture() asks again.
    vCardsInFlight.clear();
}

void PlayerDb::onVCardReceived(const XMPPJid& jid, const XMPPVCard& vCard)
{
    const int pid = playerOf(jid);
    // remove() is false for a player not asked about, so an unrequested vCard cannot replace a
    // cached picture.
    if (pid == 0 || !vCardsInFlight.remove(pid))
        return;
    if (vCard.photo.isNull()) {
        // Caching the default under an empty hash stops picture() from asking again, while any
        // non-empty hash announced later differs and triggers a request.
        pictures.insert(pid, {QByteArray(), defaultPicture(static_cast<unsigned>(pid))});
    } else {
        QImage photo = vCard.photo;
        // A 200x100 photo becomes 64x32; smaller ones are not enlarged.
        if (photo.width() > maxPictureSize || photo.height() > maxPictureSize)
            photo = photo.scaled(maxPictureSize, maxPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pictures.insert(pid, {vCard.photoHash, QPixmap::fromImage(photo)});
        if (pid == ownPlayerId)
            xmppClient->storePhotoHash(vCard.photoHash);
    }
    emit playerPictureUpdate(pid);
}

void PlayerDb::onVCardReceivedError(const XMPPJid& jid)
{
    // The entry stays absent, so the next picture() asks again.
    vCardsInFlight.remove(pidFromJid(jid));
}

void PlayerDb::onVCardRetryLater(const XMPPJid& jid)
{
    const int pid = pidFromJid(jid);
    if (pid <= 0)
        return;
    // A player who has announced nothing gets an empty hash here, so the first real hash in a
    // presence counts as another picture.
    refusedPictures.insert(pid, {announcedHashes.value(pid), clock.monotonicMilliseconds()});
    qWarning().noquote() << QStringLiteral("The picture of player %1 could not be had; it is asked for again when the "
                                           "player shows another one, or in %2 minutes")
                                .arg(pid)
                                .arg(pictureRetryMs / 60000);
}

void PlayerDb::onUploadVCardOk()
{
    // The player's new picture may fit where a refused one did not.
    refusedPictures.remove(ownPlayerId);
    // onPresence skips the own player, so the new picture reaches the cache through this request;
    // changePictureOk does not wait for it.
    if (ownPlayerId != -1)
        requestVCard(ownPlayerId);
    emit changePictureOk();
}

void PlayerDb::onUploadVCardError()
{
    emit changePictureFailed();
}

void PlayerDb::onPresence(const XMPPPresence& presence)
{
    // Most presences carry no picture: that is asked first, before the sender is worked out.
    if (!presence.hasPhotoHash())
        return;
    const int pid = playerOf(presence.from());
    if (pid == 0 || pid == ownPlayerId)
        return;
    const QByteArray& hash = presence.photoHash();
    // Stored even when no request follows, because onVCardRetryLater reads it to tell which
    // picture was refused.
    announcedHashes.insert(pid, hash);
    if (const auto refused = refusedPictures.find(pid); refused != refusedPictures.end()) {
        // Another picture may fit where the refused one did not; the same one is not asked for again.
        if (refused->hash == hash)
            return;
        // Must go before the request, which would otherwise return early while the waiting time
        // runs.
        refusedPictures.erase(refused);
        requestVCard(pid);
        return;
    }
    const auto cached = pictures.constFind(pid);
    // A player without a cached picture is left to picture(), so avatars that were never shown are
    // not fetched just because a presence arrived.
    if (cached == pictures.cend() || cached->first == hash)
        return;
    // The old picture stays in the cache and on show until the new vCard replaces it.
    requestVCard(pid);
}
