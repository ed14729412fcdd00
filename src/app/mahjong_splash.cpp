#include "app/mahjong_splash.h"

#include <QPainter>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

MahjongSplash::MahjongSplash()
    : QSplashScreen(QPixmap(QStringLiteral("resources:/splash.png")))
{
}

void MahjongSplash::setMessage(const QString& msg)
{
    currentMessage = msg;
    emit messageChanged(msg);
    repaint();
}

void MahjongSplash::drawContents(QPainter* painter)
{
    painter->setPen(Qt::white);
    QTextDocument document;
    document.setTextWidth(width() - 10);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat format;
    format.setForeground(QColor(255, 244, 189));
    format.setFont(QFont(QStringLiteral("Verdana"), 10));
    // The document keeps an empty first block, so the message stands on its second line.
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.insertBlock(centred, format);
    // Inserted as plain text: the message is never markup.
    cursor.insertText(currentMessage);

    painter->save();
    painter->translate(5, height() - 48);
    document.drawContents(painter);
    painter->restore();
}
