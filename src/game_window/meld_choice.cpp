#include "game_window/meld_choice.h"

#include "graphics/meld_view.h"
#include "graphics/tile_graphics.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOption>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// The button kinds, in the order of their labels.
enum Kind { ChowLow, ChowMid, ChowHi, Kong, Pong, PongToKong, Bonus, Riichi };

int kindOf(const meld_offer& offer, const tile& discard)
{
    switch (offer.type) {
    case CHOW: {
        // Signed, as the server's tile bytes are compared.
        const int d = static_cast<std::int8_t>(discard.code());
        const int t = static_cast<std::int8_t>(offer.tile.code());
        if (d >= t && d <= t + 2)
            return ChowLow + (d - t);
        throw std::runtime_error("invalid tile " + tile_to_string(offer.tile) + " sent in chow meld offer, last discard is " +
                                 tile_to_string(discard));
    }
    case PONG:
        return Pong;
    case PONG_TO_KONG:
        return PongToKong;
    case KONG:
        return Kong;
    case BONUS:
        return Bonus;
    case RIICHI:
        return Riichi;
    default:
        throw std::runtime_error("invalid meld offer sent");
    }
}

} // namespace

MeldChoice::MeldChoice(QWidget* parent, const meld_offer& offer, const tile& discard)
    : QFrame(parent), scene(new QGraphicsScene(this)), meldView(nullptr), offer_(offer)
{
    // The picture refuses what it cannot draw before anything else is built.
    auto view = std::make_unique<MeldView>(0, offer.type, offer.tile, -1, -1, 0);
    // Drawn at scale 1 so the row keeps its size whatever the table's scale.
    view->setTilePainter(TileGraphics::get()->basePainter());
    kind_ = kindOf(offer, discard);

    ui.setupUi(this);
    meldView = view.release();
    retranslate();
    meldView->highlightTile(discard);
    scene->addItem(meldView);
    ui.meldChoiceView->setScene(scene);
    fitView(ui.meldChoiceView, meldView);

    connect(ui.meldChoiceButton, &QAbstractButton::clicked, this, &MeldChoice::buttonClicked);
    connect(TileGraphics::get(), &TileGraphics::tileGraphicsChanged, this, &MeldChoice::onTileGraphicsChanged);
}

MeldChoice::~MeldChoice()
{
    scene->removeItem(meldView);
    delete meldView;
}

QSize MeldChoice::sizeHint() const
{
    return size();
}

void MeldChoice::fitView(QGraphicsView* view, QGraphicsItem* item)
{
    view->setSceneRect(item->mapRectToScene(item->childrenBoundingRect()));
    view->centerOn(item);
}

void MeldChoice::buttonClicked()
{
    emit selected(offer_);
}

void MeldChoice::onTileGraphicsChanged()
{
    meldView->updateLayout();
    fitView(ui.meldChoiceView, meldView);
}

void MeldChoice::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void MeldChoice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void MeldChoice::retranslate()
{
    ui.meldChoiceButton->setText(kindText());
    // The tiles of the choice are a picture: it is named after its meld.
    ui.meldChoiceView->setAccessibleName(kindText());
    setKindShortcut();
    meldView->retranslate();
}

QString MeldChoice::kindText() const
{
    switch (kind_) {
    case ChowLow:
        return tr("Chow Low");
    case ChowMid:
        return tr("Chow Mid");
    case ChowHi:
        return tr("Chow Hi");
    case Kong:
        return tr("Kong");
    case Pong:
        return tr("Pong");
    case PongToKong:
        return tr("Pong to kong");
    case Bonus:
        return tr("Bonus");
    case Riichi:
        return tr("Riichi");
    default:
        return tr("Meld");
    }
}

void MeldChoice::setKindShortcut()
{
    QString keys;
    switch (kind_) {
    case ChowLow:
        keys = tr("Alt+1", "Chow Low");
        break;
    case ChowMid:
        keys = tr("Alt+2", "Chow Mid");
        break;
    case ChowHi:
        keys = tr("Alt+3", "Chow Hi");
        break;
    case Kong:
        keys = tr("Alt+K", "Kong");
        break;
    case Pong:
        keys = tr("Alt+P", "Pong");
        break;
    case PongToKong:
        keys = tr("Alt+K", "Pong to kong");
        break;
    case Riichi:
        keys = tr("Alt+R", "Riichi");
        break;
    default:
        break;
    }
    ui.meldChoiceButton->setShortcut(QKeySequence(keys));
}
