#pragma once
// FriendListView: the friends tab's list of friends, sorted by name, whose rows keep still while the
// player aims at one (RestingPointerView): a name that arrives or changes moves its friend once the
// player is elsewhere, so that a click selects the friend he aimed at.

#include "lobby/resting_pointer_view.h"

#include <QListView>

class FriendListView : public RestingPointerView<QListView>
{
    Q_OBJECT

public:
    explicit FriendListView(QWidget* parent = nullptr);
    ~FriendListView() override;
};
