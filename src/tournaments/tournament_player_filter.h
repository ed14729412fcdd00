#pragma once
// TournamentPlayerFilter: the standings ordered by position, players sharing a position by name,
// and only the rows that contain every word typed into the search field.

#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>

class TournamentPlayerFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TournamentPlayerFilter(QObject* parent = nullptr);

    // Words separated by blanks; an empty or blank text shows every row.
    void setSearchText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QSet<QString> words_;
};
