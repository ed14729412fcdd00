#pragma once

#include <QObject>

#include <functional>

namespace ModelessMsgBox::detail {

// Carries a message box's callback until the answer arrives, then goes. It lives beside the box
// (a child of the box's parent), so it dies unanswered when that window goes first.
class MsgBoxFinishedHelper : public QObject
{
    Q_OBJECT

public:
    MsgBoxFinishedHelper(QObject* parent, std::function<void(int)> callback);

public slots:
    void onFinished(int result);

private:
    std::function<void(int)> callback;
};

} // namespace ModelessMsgBox::detail
