/*
 * Keeps the strip's buttons in one exclusive group, with the table id as the group id. A table's
 * button exists for an open page, for a seat given up, or for both, and it is deleted when neither
 * reason is left; pages and givenUp record the reasons, and tables holds the record used for
 * naming. refresh() brings the layout up to date: it fits the names, sizes the inner widget to its
 * buttons, then decides on the arrows and clamps the scroll position.
 */
#include "game_window/table_selector.h"

#include "connection/localization_db.h"
#include "game_values/time_span.h"
#include "game_window/selector_button.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The widest a name is drawn so that names of these widths fit in `room` together, each shortened to it
// where it is wider: the narrowest names stay whole and the rest share what is left; no limit where all fit
// whole.
int nameWidthLimit(std::vector<int> widths, int room)
{
    // Ascending order lets each name that fits its equal share hand the rest on to the wider ones.
    // Widths 50, 200 and 100 in a room of 240: 50 is within 80 and leaves 190 for two, 100 exceeds
    // 95, so the limit is 95 and 50 + 95 + 95 fill the room. A negative room gives a limit of zero
    // or less.
    std::sort(widths.begin(), widths.end());
    for (std::size_t k = 0; k < widths.size(); ++k) {
        const int share = room / int(widths.size() - k);
        if (widths[k] > share)
            return share;
        room -= widths[k];
    }
    return std::numeric_limits<int>::max();
}

} // namespace

TableSelector::TableSelector(QWidget* parent, Clock& clock)
    : QWidget(parent)
    , clock(clock)
    , group(new QButtonGroup(this))
    , lobbyButton(new QPushButton)
{
    ui.setupUi(this);
    applyNames();
    setAttribute(Qt::WA_NoSystemBackground);
    lobbyButton->setObjectName(QStringLiteral("lobbyButton"));
    lobbyButton->setCheckable(true);
    // The group takes -1 as "assign an id" and gives the lobby button one of its own below -1;
    // ids go in and out of the strip through groupButton() and stripId().
    group->addButton(lobbyButton);
    ui.hboxLayout1->addWidget(lobbyButton);
    connect(ui.selectorLeft, &QToolButton::clicked, this, &TableSelector::scrollButtonClicked);
    connect(ui.selectorRight, &QToolButton::clicked, this, &TableSelector::scrollButtonClicked);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { emit tableClicked(stripId(id)); });
    refresh();
}

TableSelector::~TableSelector() = default;

void TableSelector::addTable(const TableInfo& info)
{
    // The group is asked as well, which also refuses a table id equal to the one the group gave
    // the lobby button. A seat given up passes, as its button is taken over below.
    if (info.id == lobbyId || pages.count(info.id) || (group->button(info.id) && !givenUp.count(info.id)))
        throw std::runtime_error("duplicate table: " + std::to_string(info.id));
    pages.insert(info.id);
    // The button of a seat given up becomes its page's.
    if (SelectorButton* seat = tableButton(info.id)) {
        tables[info.id] = info;
        seat->setTableName(tableName(info));
        refresh();
        return;
    }
    addButton(info);
    refresh();
}

SelectorButton* TableSelector::addButton(const TableInfo& info)
{
    auto* button = new SelectorButton(this, clock);
    tables[info.id] = info;
    button->setTableName(tableName(info));
    if (info.gameType == GameType::Tournament)
        button->setIconKind(2);
    // The table id doubles as the group id, which is how tableButton() finds the button again.
    group->addButton(button, info.id);
    ui.hboxLayout1->addWidget(button);
    return button;
}

void TableSelector::removeTable(qint32 tableId)
{
    // The erase is part of the test: a button that stands for a seat alone has no page to erase,
    // so removing it throws and leaves the strip as it was.
    SelectorButton* button = tableButton(tableId);
    if (!button || !pages.erase(tableId))
        throw std::runtime_error("missing table when removing from table selector, id: " + std::to_string(tableId));
    // A seat given up is still there: its button stands for it.
    if (givenUp.count(tableId)) {
        button->setTimeSpan(TimeSpan());
        return;
    }
    group->removeButton(button);
    tables.erase(tableId);
    delete button;
    refresh();
}

void TableSelector::setSeatGivenUp(qint32 tableId, const TableInfo& info, bool seatGivenUp)
{
    if (tableId == lobbyId)
        return;
    SelectorButton* button = tableButton(tableId);
    if (seatGivenUp) {
        givenUp.insert(tableId);
        if (!button) {
            TableInfo named = info;
            // addButton() registers the button under the record's id, so the id asked for must
            // replace whatever info carries.
            named.id = tableId;
            button = addButton(named);
        }
        button->setGivenUp(true);
        refresh();
        return;
    }
    // The mark is erased first, so it goes even when there is no button.
    if (!givenUp.erase(tableId) || !button)
        return;
    button->setGivenUp(false);
    // An open page still needs the button, which just loses its mark.
    if (pages.count(tableId))
        return;
    group->removeButton(button);
    tables.erase(tableId);
    delete button;
    refresh();
}

void TableSelector::setActiveTable(int tableId)
{
    QAbstractButton* button = groupButton(tableId);
    if (!button)
        throw std::runtime_error("set active table for missing id: " + std::to_string(tableId));
    // The exclusive group unchecks the previous button. Checking from code emits no click, so
    // tableClicked() is not sent back to the caller.
    button->setChecked(true);
    refresh();
}

int TableSelector::activeTable() const
{
    return stripId(group->checkedId());
}

// The old source is disconnected first so that its updates no longer rename buttons. Buttons
// already there keep their text until something names them again. The pointer is used at each
// naming, so the source must outlive that use or be replaced by null.
void TableSelector::setLocalizationDb(LocalizationDb* source)
{
    for (const QMetaObject::Connection& connection : nameConnections)
        disconnect(connection);
    nameConnections.clear();
    names = source;
    if (names)
        nameConnections.push_back(connect(names, &LocalizationDb::tableNamesUpdated, this, &TableSelector::onTableNamesUpdated));
}

void TableSelector::onTableInfo(const TableInfo& info)
{
    SelectorButton* button = tableButton(info.id);
    if (!button)
        throw std::runtime_error("missing table on table info, id: " + std::to_string(info.id));
    tables[info.id] = info;
    button->setTableName(tableName(info));
    if (info.gameType == GameType::Tournament)
        button->setIconKind(2);
    refresh();
}

void TableSelector::onTableActivity(qint32 tableId, bool, const TimeSpan& span)
{
    if (SelectorButton* button = tableButton(tableId))
        button->setTimeSpan(span);
}

void TableSelector::onTableActiveChanged(qint32 tableId, bool active)
{
    if (SelectorButton* button = tableButton(tableId))
        button->setActive(active);
}

void TableSelector::onTableNamesUpdated()
{
    applyNames();
}

// The left arrow moves the buttons to the right: from x = -60 it goes to -20, and the next click's
// 20 is clamped to 0. It relies on sender(), so a direct call counts as the right arrow.
void TableSelector::scrollButtonClicked()
{
    const int step = sender() == ui.selectorLeft ? scrollStep : -scrollStep;
    scrollTo(ui.buttons->x() + step);
}

QSize TableSelector::sizeHint() const
{
    return ui.buttons->sizeHint();
}

void TableSelector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Changed texts change the width of the buttons, so the inner widget must be sized anew;
    // otherwise following the height and clamping the scroll is enough.
    if (fitNames()) {
        refresh();
        return;
    }
    adjustScrolling();
    ui.buttons->resize(ui.buttons->width(), ui.scrollArea->height());
}

void TableSelector::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyNames();
    QWidget::changeEvent(event);
}

QAbstractButton* TableSelector::groupButton(int id) const
{
    return id == lobbyId ? lobbyButton : group->button(id);
}

int TableSelector::stripId(int groupId) const
{
    return groupId == group->id(lobbyButton) ? lobbyId : groupId;
}

SelectorButton* TableSelector::tableButton(qint32 tableId) const
{
    // The lobby button is a plain QPushButton in the same group, so its id must be turned away
    // before the cast.
    if (tableId == lobbyId || tableId == group->id(lobbyButton))
        return nullptr;
    return static_cast<SelectorButton*>(group->button(tableId));
}

QString TableSelector::tableName(const TableInfo& info) const
{
    // A tournament's table goes by the name its tournament gave it; until the localized name of another has
    // arrived, by its own name rather than a blank button; without a name, by its number.
    if (info.gameType == GameType::Tournament && !info.name.isEmpty())
        return info.name;
    const QString localized = names ? names->tableName(info) : QString();
    if (!localized.isNull())
        return localized;
    return info.name.isEmpty() ? QString::number(info.id) : info.name;
}

void TableSelector::applyNames()
{
    lobbyButton->setText(tr("Lobby"));
    // The arrows show only an arrow.
    ui.selectorLeft->setAccessibleName(tr("Scroll left"));
    ui.selectorLeft->setToolTip(tr("Scroll left"));
    ui.selectorRight->setAccessibleName(tr("Scroll right"));
    ui.selectorRight->setToolTip(tr("Scroll right"));
    for (const auto& [id, info] : tables)
        if (SelectorButton* button = tableButton(id))
            button->setTableName(tableName(info));
    // The constructor names the buttons before the lobby button is in the layout and refreshes by
    // itself later.
    if (!tables.empty())
        refresh();
}

bool TableSelector::fitNames()
{
    std::vector<SelectorButton*> buttons;
    std::vector<int> widths;
    // What is left for the names alone: a strip of 400 with a lobby button of 60 and three tables
    // needing 30 each beside their names leaves 250.
    int room = width() - lobbyButton->sizeHint().width();
    for (const auto& [id, info] : tables)
        if (SelectorButton* button = tableButton(id)) {
            buttons.push_back(button);
            widths.push_back(button->nameWidth());
            room -= button->widthBesideName();
        }
    if (buttons.empty())
        return false;
    const int limit = nameWidthLimit(std::move(widths), room);
    bool changed = false;
    // fitName() stands first because || would skip it once changed is true, leaving the later
    // buttons unfitted.
    for (SelectorButton* button : buttons)
        changed = button->fitName(limit) || changed;
    return changed;
}

void TableSelector::refresh()
{
    fitNames();
    // A layout leaves hidden widgets out of its size, so the buttons are shown before it is
    // activated and measured.
    for (QAbstractButton* button : group->buttons())
        button->setVisible(true);
    ui.hboxLayout1->activate();
    ui.buttons->resize(ui.hboxLayout1->sizeHint().width(), ui.scrollArea->height());
    adjustScrolling();
}

void TableSelector::adjustScrolling()
{
    // Compares the width of the whole strip, which the arrows are part of, so showing them cannot
    // flip the answer. isVisibleTo() also gives the right state while the strip itself is hidden.
    const bool arrows = width() < sizeHint().width();
    if (ui.selectorLeft->isVisibleTo(this) != arrows || ui.selectorRight->isVisibleTo(this) != arrows) {
        ui.selectorLeft->setVisible(arrows);
        ui.selectorRight->setVisible(arrows);
        // The visible window onto the buttons changes with the arrows; clamp against its new width.
        ui.hboxLayout->activate();
    }
    scrollTo(ui.buttons->x());
}

void TableSelector::scrollTo(int x)
{
    // With a view of 300 and buttons 420 wide, x stays between -120 and 0. When the buttons are
    // narrower than the view the lower bound is positive, and the outer min still puts them at 0.
    x = std::min(std::max(x, ui.scrollArea->width() - ui.buttons->width()), 0);
    ui.buttons->move(x, 0);
}
