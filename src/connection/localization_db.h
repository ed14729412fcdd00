#pragma once
// The cache of table names in the user's language. It answers at once from the cache, collects the
// lobby addresses it has no name for, asks the server for them every two minutes once the first
// answer has arrived, and says when names have changed so that views can redraw.

#include "base/clock.h"
#include "connection/localized_table_name.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <vector>

class ConnectionManager;
class TableLookup;
class TranslationsManager;
struct TableInfo;

class LocalizationDb : public QObject
{
    Q_OBJECT

public:
    // Queries go to the manager and its answers come back here; without a manager the queries are
    // only signalled. Language changes reach it through the application object; nobody needs to
    // forward them.
    LocalizationDb(ConnectionManager* cm, TranslationsManager* translations, QObject* parent = nullptr,
                   Clock& clock = Clock::system());
    ~LocalizationDb() override;

    // The table's name in the current language; a null text while the cache has none (the table's
    // address is then asked for at the next periodic query).
    QString tableName(const TableInfo& table) const;
    // The name of a table of the lobby's list; a null text for a table not in it.
    QString tableName(qint32 tableId) const;
    // Not owned; null forgets it.
    void setTableModel(const TableLookup* tableModel) { tableModel_ = tableModel; }

    // Asks the server for names of the language; no paths asks for all of them.
    void queryTableNames(const QString& locale, const std::vector<QString>& paths);
    // All names of the current language; after every login.
    void queryAllTableNames();

Q_SIGNALS:
    // At least one cached name was added or changed.
    void tableNamesUpdated();
    // A query for the server; connected to the manager's request.
    void localizedTableNamesRequested(const QString& locale, const std::vector<QString>& lobbyPaths);

public Q_SLOTS:
    void onLocalizedTableNames(const QString& locale, const std::vector<LocalizedTableName>& tableNames);
    // A refusal answers a query too: the periodic queries start as after names, and what was
    // collected meanwhile is asked for at the next.
    void onLocalizedTableNamesRefused();
    void onPendingTableNameQueriesTimeout();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLanguageChange();
    QString language() const;

    static constexpr int pendingQueryIntervalMs = 120000;

    TranslationsManager* translations_;
    const TableLookup* tableModel_ = nullptr;
    // Language code to lobby address to name. Only ever added to.
    std::map<QString, std::map<QString, QString>> names_;
    // Asked for at the next periodic query; lookups add to it from const functions.
    mutable std::set<QString> pending_;
    std::unique_ptr<Clock::Timer> pendingTimer_;
    bool answered_ = false;
    bool languageChangePosted_ = false;
};
