#pragma once

#include <QObject>

class MahjongDialog;

// Keeps a dialog centred on its parent widget while that widget is resized. Lives as a child of the
// dialog and dies with it; a dialog without a parent widget is left alone.
class AutoCenterToParent : public QObject
{
    Q_OBJECT

public:
    explicit AutoCenterToParent(MahjongDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
