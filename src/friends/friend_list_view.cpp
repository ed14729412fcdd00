#include "friends/friend_list_view.h"

FriendListView::FriendListView(QWidget* parent) : RestingPointerView<QListView>(parent) {}

FriendListView::~FriendListView() = default;
