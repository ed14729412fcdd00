// Renders the account forms for the docs, in the client's style and style sheets: the avatar
// chooser over the lacquer of a page, the account-creation form on the login page's ground, and
// the preferences page on the lacquer of the main window's tab pane.
//   account_screenshot docs
// writes docs/avatar_dialog.png, docs/create_user_window.png and docs/preferences_page.png.
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "main_window/avatar_dialog.h"
#include "main_window/create_user_window.h"
#include "main_window/preferences_window.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Shows the widget, lets pending events run and writes what it then looks like as a PNG under the
// given name. The widget must have a layout, because layout() is used directly. A failed write
// gives a message and false, and main() still goes on to the next picture.
bool save(QWidget& widget, const QDir& dir, const char* name)
{
    widget.show();
    QCoreApplication::processEvents();
    // Laying out again here settles sizes that changed when the widget was shown; the second round
    // of events delivers the resulting resizes before the grab.
    widget.layout()->activate();
    QCoreApplication::processEvents();
    if (widget.grab().save(dir.filePath(QString::fromLatin1(name)), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(QString::fromLatin1(name))));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform when it is built. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: account_screenshot <directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    QWidget page;
    page.setObjectName(QStringLiteral("screenshotPage"));
    page.setStyleSheet(QStringLiteral("#screenshotPage { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.8,"
                                      " fx: 0.5, fy: 0.4, stop: 0 #2e6b4f, stop: 1 #12301f); }"));
    page.resize(420, 460);
    // Holds nothing, since the chooser is placed by hand; it is there because save() activates the
    // layout of whatever it is given.
    new QVBoxLayout(&page);
    auto* chooser = new AvatarDialog(&page);
    chooser->show();
    chooser->centerOnParent();
    auto* view = chooser->findChild<QListView*>(QStringLiteral("avatarView"));
    // Rows count from 0, so this makes the seventh avatar the current one.
    view->setCurrentIndex(view->model()->index(6, 0));
    bool ok = save(page, dir, "avatar_dialog.png");

    QWidget loginPage;
    loginPage.setObjectName(QStringLiteral("createUserWidget"));
    loginPage.resize(420, 600);
    auto* layout = new QGridLayout(&loginPage);
    auto* form = new CreateUserWindow(&loginPage);
    form->setObjectName(QStringLiteral("createUserWindow"));
    layout->addWidget(form, 0, 0, Qt::AlignCenter);
    loginPage.show();
    auto* user = form->findChild<QLineEdit*>(QStringLiteral("loginEdit"));
    user->setText(QStringLiteral("ja"));
    // setText() does not emit editingFinished, so it is sent by hand to have the form react as if
    // the user had left the field.
    emit user->editingFinished();
    form->findChild<QLineEdit*>(QStringLiteral("emailEdit"))->setText(QStringLiteral("jade@example.org"));
    form->findChild<QCheckBox*>(QStringLiteral("ageCheckBox"))->setChecked(true);
    // save() stands left of &&, so this picture is written even when the one before failed, while
    // ok stays false.
    ok = save(loginPage, dir, "create_user_window.png") && ok;

    TranslationsManager translations;
    translations.setLanguage(QStringLiteral("en"));
    // Offline: the own player shows a default avatar.
    ConnectionManager connection(false);
    XMPPClient chat;
    // Declared after the connection and chat it points to and before the pane whose page uses it,
    // so each outlives its user.
    PlayerDb players(&connection, &chat);
    players.setOwnPlayer(1001, QStringLiteral("Ann"));
    QWidget tabPane;
    tabPane.setObjectName(QStringLiteral("tabPane"));
    tabPane.setStyleSheet(QStringLiteral("#tabPane { background-color: #1b2a23; }"));
    tabPane.resize(548, 614);
    auto* paneLayout = new QVBoxLayout(&tabPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(new PreferencesWindow(&translations, &players, &tabPane));
    ok = save(tabPane, dir, "preferences_page.png") && ok;
    return ok ? 0 : 1;
}
