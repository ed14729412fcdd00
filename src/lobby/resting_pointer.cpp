#include "lobby/resting_pointer.h"

#include "base/player_input.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>

RestingPointer::RestingPointer(QAbstractItemView* view) : view_(view), viewport_(view->viewport())
{
    setClock(Clock::system());
    view_->installEventFilter(this);
    viewport_->installEventFilter(this);
}

RestingPointer::~RestingPointer() = default;

void RestingPointer::setClock(Clock& clock)
{
    // A wait under way goes on, timed anew on the new clock.
    const bool settling = settling_ && settling_->isActive();
    const bool ending = clickEnds_ && clickEnds_->isActive();
    clock_ = &clock;
    settling_ = clock.createTimer([this] { update(); });
    clickEnds_ = clock.createTimer([this] { clickOver(); });
    if (settling)
        settling_->start(settleMs);
    if (ending)
        clickEnds_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void RestingPointer::setSortingModel(QAbstractItemModel* model)
{
    disconnect(sortConnection_);
    shownBefore_.clear();
    if (model)
        sortConnection_ = connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                  &RestingPointer::sortAboutToChange);
}

void RestingPointer::pressed(const QPoint& pos)
{
    clickEnds_->stop();
    if (!clicking_) {
        clicking_ = true;
        aim_ = aimOfPress(pos);
        firstPress_ = view_->indexAt(pos);
        firstPressOnRow_ = firstPress_.isValid();
    }
    update();
}

void RestingPointer::released()
{
    if (clicking_)
        clickEnds_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool RestingPointer::pressesAnotherRow(const QPoint& pos)
{
    const QModelIndex under = view_->indexAt(pos);
    if (!firstPressOnRow_ || (firstPress_.isValid() && under.row() == firstPress_.row()))
        return false;
    firstPress_ = under;
    firstPressOnRow_ = under.isValid();
    return true;
}

QModelIndex RestingPointer::aimAt(const QPoint& pos, const QModelIndex& under) const
{
    if (!aim_.active || pos.y() < aim_.top || pos.y() > aim_.bottom)
        return under;
    if (!aim_.row.isValid())
        return {};
    const QModelIndex row = aim_.row;
    return row.siblingAtColumn(under.isValid() ? under.column() : row.column());
}

std::optional<QModelIndex> RestingPointer::aimedRow() const
{
    if (!aim_.active)
        return std::nullopt;
    return QModelIndex(aim_.row);
}

bool RestingPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport_) {
        if (event->type() == QEvent::Enter) {
            over_ = true;
            settling_->stop();
            update();
        } else if (event->type() == QEvent::Leave) {
            over_ = false;
            settling_->start(settleMs);
            update();
        }
    } else if (watched == view_ && event->type() == QEvent::Hide) {
        // Nobody aims at a list he cannot see; a click its page's going away cut short holds nothing.
        over_ = false;
        settling_->stop();
        clickEnds_->stop();
        clickOver();
    }
    return QObject::eventFilter(watched, event);
}

void RestingPointer::update()
{
    const bool held = over_ || clicking_ || settling_->isActive();
    if (held == held_)
        return;
    held_ = held;
    emit holdChanged(held);
}

void RestingPointer::clickOver()
{
    clicking_ = false;
    aim_ = Aim();
    firstPress_ = QPersistentModelIndex();
    firstPressOnRow_ = false;
    update();
}

void RestingPointer::sortAboutToChange()
{
    // Nobody aims at a list he cannot see.
    if (!view_->isVisible()) {
        shownBefore_.clear();
        return;
    }
    const qint64 now = clock_->monotonicMilliseconds();
    // A sort that follows the last one sooner than the player can react leaves what he aims at as it
    // was before that one: the rows he may have seen are kept. Once per burst, so a flood of sorts
    // looks at the screen once.
    const bool seen = now - sortedAt_ >= reactionMs;
    sortedAt_ = now;
    if (!seen)
        return;
    shownBefore_.clear();
    const QAbstractItemModel* model = view_->model();
    if (!model || model->rowCount() == 0)
        return;
    scrollBefore_ = scrollValue();
    const QWidget* viewport = view_->viewport();
    // Every row of a flat list spans the same columns: a point inside the first row's first cell
    // finds each row there.
    const int x = std::clamp(view_->visualRect(model->index(0, 0)).center().x(), 0, viewport->width() - 1);
    for (int y = 0; y < viewport->height();) {
        const QModelIndex index = view_->indexAt(QPoint(x, y));
        const QRect rect = index.isValid() ? view_->visualRect(index) : QRect();
        if (rect.isEmpty() || rect.bottom() < y)
            break;
        shownBefore_.push_back({rect.top(), rect.bottom(), index.siblingAtColumn(0)});
        y = rect.bottom() + 1;
    }
}

qint64 RestingPointer::pressMadeAt() const
{
    const qint64 now = clock_->monotonicMilliseconds();
    // Timed by the window system's stamp, the press is known to come from before what delayed it.
    if (!PlayerInput::isDelivering() || !PlayerInput::lastIsStamped())
        return now;
    return now - std::max<qint64>(0, PlayerInput::now() - PlayerInput::lastPressedAt());
}

RestingPointer::Aim RestingPointer::aimOfPress(const QPoint& pos) const
{
    Aim aim;
    if (shownBefore_.empty() || pressMadeAt() >= sortedAt_ + reactionMs || scrollValue() != scrollBefore_)
        return aim;
    const auto shown = std::find_if(shownBefore_.begin(), shownBefore_.end(), [&pos](const ShownRow& row) {
        return row.top <= pos.y() && pos.y() <= row.bottom;
    });
    const bool wasRow = shown != shownBefore_.end();
    const QModelIndex was = wasRow ? QModelIndex(shown->row) : QModelIndex();
    const QModelIndex under = view_->indexAt(pos);
    if ((!wasRow && !under.isValid()) || (was.isValid() && under.isValid() && was.row() == under.row()))
        return aim;
    aim.active = true;
    aim.row = was;
    const QRect now = view_->visualRect(under);
    aim.top = wasRow ? shown->top : now.top();
    aim.bottom = wasRow ? shown->bottom : now.bottom();
    return aim;
}

int RestingPointer::scrollValue() const
{
    return view_->verticalScrollBar()->value();
}
