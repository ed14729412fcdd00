#pragma once
// LobbyTreeView: the tree view of a long flat list with rows of one height. A change to rows it
// does not show costs it nothing: a base tree view walks every row of a changed range to find
// what to repaint, which for the thousands of rows a table's move in the sorted list shifts costs
// more than repainting the screen.
//
// A press on the list asks for its rows to stay where they are (rowsHeld) until the click is over:
// the double-click time has passed since the release, or the double click came. A double click means
// the row pressed first: should another row lie under the pointer at the second press (the list
// changed all the same), it is taken as a press, not as a double click on that row.

#include "base/clock.h"

#include <QPersistentModelIndex>
#include <QTreeView>

#include <memory>

class LobbyTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit LobbyTreeView(QWidget* parent = nullptr);
    ~LobbyTreeView() override;

    // Not owned; it must outlive the view. It times the end of a click.
    void setClock(Clock& clock);

Q_SIGNALS:
    void rowsHeld(bool held);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void hold(bool held);

    std::unique_ptr<Clock::Timer> clickOver_;
    // The row the click's first press went to, and whether it went to one: a row that left the list
    // since leaves the index invalid.
    QPersistentModelIndex firstPress_;
    bool firstPressOnRow_ = false;
    bool holding_ = false;
};
