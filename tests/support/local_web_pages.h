#pragma once
// The web pages of the local run, served by a FakeWebHost on loopback beside the LocalGameService:
// the seven account pages (deposit, withdraw, statement, profile, hand history, player protection,
// change password, chosen by the client's "clientRedirectPage" item), a support page, a help and
// rules page, and the registration and password-reset pages. Every page says that it is a demo of
// the local server. The deposit page adds demo money through the service, which sends the client its
// new balance; the statement lists the service's ledger. Where the client's page object does something
// in its browser, the pages use it (closing the browser, going to another account page); in an
// ordinary browser they work as plain links. The login form's Register and Reset password lead to
// pages that tell how the local server's accounts work.
//
// Taking it on, the service names these pages in its web-page answers, with the client's "{host}"
// placeholder: the client must be started with this host as its web host (--httphost), which is also
// what lets it offer its page object to them. Not a part of the client.

#include "fake_web_host.h"

#include <QObject>
#include <QString>

class LocalGameService;

class LocalWebPages : public QObject
{
    Q_OBJECT

public:
    // Neither is owned; both must outlive the pages.
    LocalWebPages(FakeWebHost& host, LocalGameService& service, QObject* parent = nullptr);

    // "127.0.0.1:<port>", the client's --httphost for these pages.
    QString webHost() const;

Q_SIGNALS:
    void note(const QString& line);

private:
    FakeWebHost::Response accountPage(const FakeWebHost::Request& request);
    FakeWebHost::Response deposit(const FakeWebHost::Request& request);
    // A page in the frame every page shares: the demo notice, the title and the links.
    FakeWebHost::Response page(const QString& title, const QString& content) const;
    // A page of the login form, in the same frame without the account links (nobody is logged in yet).
    FakeWebHost::Response loginFormPage(const QString& title, const QString& content) const;
    FakeWebHost::Response framedPage(const QString& title, const QString& content, const QString& links) const;

    FakeWebHost& host_;
    LocalGameService& service_;
};
