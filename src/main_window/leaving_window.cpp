#include "main_window/leaving_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

LeavingWindow::LeavingWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), intro(new QLabel(this)), list(new QLabel(this)), quitButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("leavingWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The application's window ground is see-through for the main window's painted pages: alone on the
    // screen, this window paints its own, and its words, in the main view's colours (the application's
    // style sheet sets the labels' palette, so their colour goes by a style sheet too).
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0x0f, 0x2a, 0x1f));
    setPalette(ground);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel { color: #e6efe9; }"));
    auto* layout = new QVBoxLayout(this);
    intro->setWordWrap(true);
    // Table names are outside text.
    list->setTextFormat(Qt::PlainText);
    list->setObjectName(QStringLiteral("leavingSeats"));
    layout->addWidget(intro);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(quitButton);
    layout->addLayout(buttons);
    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    retranslate();
    setMinimumWidth(360);
    setMaximumWidth(560);
}

void LeavingWindow::setSeats(const QStringList& seatLines)
{
    lines = seatLines;
    list->setText(lines.join(QLatin1Char('\n')));
    adjustSize();
}

void LeavingWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!std::exchange(told, true))
        emit quitNow();
}

void LeavingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LeavingWindow::retranslate()
{
    setWindowTitle(tr("Leaving tables"));
    intro->setText(tr("The client quits once it has left these tables, each when the game there ends. Quit Now leaves "
                      "them given up: the service may start the next game there and hold its buy-in while the client "
                      "is away."));
    quitButton->setText(tr("Quit Now"));
}
