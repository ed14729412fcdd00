#pragma once

#include <QSplashScreen>
#include <QString>

class QPainter;

// The splash screen shown while the client starts: the edition's splash image with one line of
// progress text centred in the band at its bottom.
class MahjongSplash : public QSplashScreen
{
    Q_OBJECT

public:
    MahjongSplash();

public slots:
    // Shows the text at once, repainting synchronously so that it is visible even while the GUI
    // thread stays busy.
    void setMessage(const QString& msg);

protected:
    void drawContents(QPainter* painter) override;

private:
    QString currentMessage;
};
