#pragma once
// The small window of a quit that waits for the seats the player gave up to be left: the main window is gone,
// this one names each seat and what becomes of it until every leave is answered, then the client ends.
// Closing it, or its Quit Now, quits at once: the seats stay given up for the next login.

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

class LeavingWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LeavingWindow(QWidget* parent = nullptr);

    // One line a seat: its table and what becomes of it.
    void setSeats(const QStringList& lines);
    QStringList seats() const { return lines; }

signals:
    // The player will not wait: the client ends now.
    void quitNow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* intro;
    QLabel* list;
    QPushButton* quitButton;
    QStringList lines;
    bool told = false;
};
