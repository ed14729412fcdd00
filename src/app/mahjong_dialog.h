#pragma once

#include "ui_mahjong_dialog.h"

#include <QFrame>
#include <QPoint>

// The frame of a dialog shown inside one of the client's windows: a frameless child of that
// window with a title bar to drag it by, a close button, and one content widget below the bar.
// The frame follows its content: it shows, hides, closes and takes its title with it.
class MahjongDialog : public QFrame
{
    Q_OBJECT

public:
    enum Option {
        ShowCloseButton = 1,
        HideTopBar = 2,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit MahjongDialog(QWidget* parent, Options options = {});

    void setWidget(QWidget* content);
    void showDialog(bool center);
    void centerOnParent();

public slots:
    void onCloseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clampToParent();

    Ui_MahjongDialog ui;
    QWidget* content = nullptr;
    bool dragging = false;
    QPoint dragOffset;
    bool shownOnce = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MahjongDialog::Options)
