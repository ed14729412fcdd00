#pragma once

#include <QKeySequence>
#include <QPushButton>

// A push button that carries an integer id, announced with every click once set, and that shows its
// shortcut in its tool tip.
class UPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit UPushButton(QWidget* parent = nullptr);
    UPushButton(const QString& text, QWidget* parent = nullptr);
    UPushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    void setId(qint32 id);

signals:
    void clicked(qint32 id);

public slots:
    void onClicked();

protected:
    bool event(QEvent* event) override;

private:
    qint32 id = -1;
    QString cachedText;
    QString cachedToolTip;
    QKeySequence cachedShortcut;
    QString fullToolTip;
};
