#pragma once
// The client's directory of players: screen names and player ids from the game-server connection,
// chat addresses, and avatars from the players' vCards on the chat server. It also carries the
// account requests that concern the player's identity and uploads the player's own picture.

#include "base/clock.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_presence.h"
#include "xmpp/xmpp_vcard.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

class ConnectionManager;
class XMPPClient;

class PlayerDb : public QObject
{
    Q_OBJECT

public:
    // Pictures larger than this are scaled down to fit, keeping their aspect ratio.
    static constexpr int maxPictureSize = 64;

    // The nine default avatars, index 0 to 8.
    static const QStringList& defaultAvatarFiles();

    // A picture whose vCard answer asked to wait (too large to read) is not asked for again before the player
    // announces another one, or before this much time has passed.
    static constexpr qint64 pictureRetryMs = 10 * 60 * 1000;

    PlayerDb(ConnectionManager* connectionManager, XMPPClient* xmppClient, QObject* parent = nullptr,
             Clock& clock = Clock::system());

    // The connection's name for the pid; a placeholder while the server is asked for it.
    QString screenname(qint32 pid) const;
    QString screennameForJid(const XMPPJid& jid) const;
    // The node of the address (all of it without "@") as a decimal number; 0 when it is not one.
    static int pidFromJid(const XMPPJid& jid);
    // pid@<chat server domain>, without resource.
    XMPPJid jidForPid(qint32 pid) const;
    // -1 for a name never recorded.
    int pidForScreenname(const QString& name) const;
    bool hasScreenname(const QString& name) const;
    XMPPJid jidForScreenname(const QString& name) const;

    int ownPid() const { return ownPlayerId; }
    // The chat login's user name.
    QString ownPidString() const { return QString::number(ownPlayerId); }
    // Null before the first login.
    const QString& ownScreenname() const { return ownName; }

    // The cached avatar. Without one, the player's vCard is asked for (once until it is answered, only while
    // the chat connection is ready, and not while a refused one waits) and the default avatar or a null pixmap
    // stands in.
    QPixmap picture(qint32 pid, bool useDefault);
    // The default avatar at index pid modulo 9.
    static QPixmap defaultPicture(unsigned pid);
    void requestVCard(qint32 pid);

    void queryScreenname(const QString& name);
    void registerUser(const QString& user, const QString& password, const QString& email, const QString& affiliateCode);
    void changePassword(const QString& password);
    // Takes the new name at once, before the server answers.
    void setScreenname(const QString& name);
    // After every successful login.
    void setOwnPlayer(qint32 pid, const QString& name);

signals:
    void registerUserOk(bool active);
    void registerUserFailed(const QString& reason);
    void setScreennameOk();
    void setScreennameFailed(const QString& reason, bool needsScreenname);
    void changePasswordOk();
    void changePasswordFailed(const QString& reason);
    void changePictureOk();
    void changePictureFailed();
    void playerNameUpdate(qint32 pid, const QString& name);
    void playerPictureUpdate(qint32 pid);
    void searchJidResult(const XMPPJid& jid);
    void searchJidError(const QString& error);

public slots:
    // Uploads the photo as the own avatar.
    void setPicture(const QImage& photo);

private slots:
    void onPlayerNameUpdate(qint32 pid, const QString& name);
    void onXMPPConnected();
    void onXMPPDisconnected();
    void onVCardReceived(const XMPPJid& jid, const XMPPVCard& vCard);
    void onVCardReceivedError(const XMPPJid& jid);
    void onVCardRetryLater(const XMPPJid& jid);
    void onUploadVCardOk();
    void onUploadVCardError();
    void onPresence(const XMPPPresence& presence);
    void onQueryScreennameOk(const QString& screenname, qint32 pid, bool active);
    void onQueryScreennameFailed(const QString& reason);

private:
    void recordName(const QString& name, int pid);
    bool xmppReady() const;
    // The pid of a player's address at the own chat server; 0 for any other address, which nothing here
    // acts on.
    int playerOf(const XMPPJid& sender) const;

    ConnectionManager* connectionManager;
    XMPPClient* xmppClient;
    int ownPlayerId = -1;
    QString ownName;
    // Screen names, case-folded, to the pid last learnt for them: every name the client meets is
    // recorded, those of lobby players and room occupants too.
    QHash<QString, int> pidByName;
    // pid -> (photo hash, picture); an entry exists once a vCard of the player has arrived.
    QMap<int, std::pair<QByteArray, QPixmap>> pictures;
    // Players whose vCard has been asked for and not yet answered.
    QSet<int> vCardsInFlight;
    Clock& clock;
    // The photo hash each player's presence announced last.
    QHash<int, QByteArray> announcedHashes;
    // Players whose picture was refused: the hash announced then, and when (monotonic milliseconds).
    struct Refusal
    {
        QByteArray hash;
        qint64 at = 0;
    };
    QHash<int, Refusal> refusedPictures;
};
