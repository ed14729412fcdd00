#include "app/msg_box_finished_helper.h"

#include <utility>

namespace ModelessMsgBox::detail {

MsgBoxFinishedHelper::MsgBoxFinishedHelper(QObject* parent, std::function<void(int)> callback)
    : QObject(parent)
    , callback(std::move(callback))
{
}

void MsgBoxFinishedHelper::onFinished(int result)
{
    // The callback may close the window this helper belongs to, so nothing of this object is
    // touched once it has run. An empty callback throws std::bad_function_call: every caller binds one.
    const std::function<void(int)> answer = std::move(callback);
    deleteLater();
    answer(result);
}

} // namespace ModelessMsgBox::detail
