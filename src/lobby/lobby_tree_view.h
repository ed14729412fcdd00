#pragma once
// LobbyTreeView: the tree view of a long flat list with rows of one height. A change to rows it
// does not show costs it nothing: a base tree view walks every row of a changed range to find
// what to repaint, which for the thousands of rows a table's move in the sorted list shifts costs
// more than repainting the screen. Its rows keep still while the player aims at one
// (RestingPointerView).

#include "lobby/resting_pointer_view.h"

#include <QTreeView>

class LobbyTreeView : public RestingPointerView<QTreeView>
{
    Q_OBJECT

public:
    explicit LobbyTreeView(QWidget* parent = nullptr);
    ~LobbyTreeView() override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
