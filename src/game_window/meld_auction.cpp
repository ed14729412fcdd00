#include "game_window/meld_auction.h"

#include "game_window/meld_choice.h"

#include <QEvent>

MeldAuction::MeldAuction(QWidget* parent)
    : MahjongDialog(parent, PartOfPage | RunsOnAClock), content(new QFrame)
{
    setWidget(content);
    ui.setupUi(content);
    content->setWindowTitle(QString());
    connect(ui.closeButton, &QAbstractButton::clicked, this, &MeldAuction::closeClicked);
    connect(ui.passButton, &QAbstractButton::clicked, this, &MeldAuction::passClicked);
    connect(ui.mahjongButton, &QAbstractButton::clicked, this, &MeldAuction::mahjongClicked);
    connect(ui.riichiButton, &QAbstractButton::clicked, this, &MeldAuction::riichiClicked);
    clear();
}

MeldAuction::~MeldAuction()
{
    // The rows go before the frame destroys the children that remain.
    rows.clear();
}

void MeldAuction::enablePass()
{
    pass = true;
    ui.passButton->show();
}

void MeldAuction::showCloseButton()
{
    ui.closeButton->show();
}

void MeldAuction::setAuctionType(int newType)
{
    type = newType;
    updateTitle();
    updateMahjongText();
}

void MeldAuction::addOffer(const meld_offer& offer, const tile& discard)
{
    pass = true;
    if (offer.type == RIICHI) {
        ui.riichiButton->show();
        return;
    }
    if (offer.type == MAHJONG) {
        mahjong = true;
        ui.mahjongButton->show();
        ui.mahjongButtonFrame->show();
        ui.meldChoiceSeparator->show();
        return;
    }
    auto row = std::make_shared<MeldChoice>(this, offer, discard);
    rows.append(row);
    connect(row.get(), &MeldChoice::selected, this, &MeldAuction::meldSelected);
    ui.meldChoiceLayout->addWidget(row.get());

    auto separator = std::make_shared<QFrame>(this);
    separator->setObjectName(QStringLiteral("meldChoiceSeparator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    ui.meldChoiceLayout->addWidget(separator.get());
    rows.append(separator);
    ui.meldChoice->resize(ui.meldChoiceLayout->sizeHint());
}

void MeldAuction::clear()
{
    rows.clear();
    mahjong = false;
    ui.mahjongButtonFrame->hide();
    ui.meldChoiceSeparator->hide();
    ui.mahjongButton->hide();
    ui.riichiButton->hide();
    ui.closeButton->hide();
    pass = false;
    ui.passButton->hide();
}

void MeldAuction::mahjongClicked()
{
    if (mahjong)
        emit meldSelected(meld_offer{MAHJONG, tile(0)});
}

void MeldAuction::riichiClicked()
{
    emit meldSelected(meld_offer{RIICHI, tile(0)});
}

void MeldAuction::passClicked()
{
    if (pass)
        emit passSelected();
}

void MeldAuction::closeClicked()
{
    hide();
    emit closeSelected();
}

void MeldAuction::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(content);
        updateTitle();
        updateMahjongText();
    }
    MahjongDialog::changeEvent(event);
}

void MeldAuction::updateTitle()
{
    QString title;
    switch (type) {
    case ClaimDiscard:
    case SelfDrawn:
        title = tr("Choose Meld");
        break;
    case RobKong:
        title = tr("Rob the Kong");
        break;
    case ReplaceTiles:
        title = tr("Replace tiles");
        break;
    default:
        break;
    }
    content->setWindowTitle(title);
}

void MeldAuction::updateMahjongText()
{
    // Japanese has one word for a win on a discard (a robbed kong included) and another for a win on
    // the own draw.
    ui.mahjongButton->setText(type == SelfDrawn ? tr("Mahjong", "win on the own draw") : tr("Mahjong"));
}
