#pragma once
// What the server connection needs from the application around it: modal questions and error
// boxes, and the end of the event loop. This library has no widgets, so the widget layer installs
// an implementation with message boxes; tests install one that answers by itself.
//
// The base class is the behaviour without a user interface: every question is answered with Abort,
// an error is only logged (by the caller), and exit() ends the event loop through QCoreApplication.

#include <QString>

class ConnectionUi
{
public:
    virtual ~ConnectionUi();

    // A modal critical box titled "Error" with the buttons Retry and Abort and no default button;
    // true when the user chose Retry. Closing the box counts as Abort.
    virtual bool askRetry(const QString& text);

    // A modal critical box titled "Error" with one OK button; returns when it is closed.
    virtual void showError(const QString& text);

    // Leaves the application's event loop with the exit code.
    virtual void exit(int code);
};
