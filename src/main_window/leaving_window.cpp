#include "main_window/leaving_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

LeavingWindow::LeavingWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), intro(new QLabel(this)), list(new QLabel(this)), quitButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("leavingWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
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
