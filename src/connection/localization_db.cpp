/*
 * Looks names up by language and lobby address; a miss is remembered in a set and gives a null
 * text. The server's first reply, names or refusal, starts a timer that from then on turns the set
 * into one query per round. Replies fill the cache and signal the change. Language changes arrive
 * through an event filter on the application object and are posted back to this object, which asks
 * for all names only if the new language has none cached.
 */
#include "connection/localization_db.h"

#include "base/translations_manager.h"
#include "connection/cm.h"
#include "connection/table_lookup.h"
#include "game_values/table_info.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// The server's paths lack the game id that the tables' lobby addresses begin with.
const QString gameIdPrefix = QString::number(ConnectionManager::game_id);

} // namespace

LocalizationDb::LocalizationDb(ConnectionManager* cm, TranslationsManager* translations, QObject* parent, Clock& clock)
    : QObject(parent)
    , translations_(translations)
    , pendingTimer_(clock.createTimer([this] {
        // Re-armed before the query, so the rounds go on even when nothing is pending.
        pendingTimer_->start(pendingQueryIntervalMs);
        onPendingTableNameQueriesTimeout();
    }))
{
    if (cm) {
        connect(this, &LocalizationDb::localizedTableNamesRequested, cm, &ConnectionManager::query_localized_table_names);
        connect(cm, &ConnectionManager::localizedTableNames, this, &LocalizationDb::onLocalizedTableNames);
        connect(cm, &ConnectionManager::localizedTableNamesRefused, this,
                &LocalizationDb::onLocalizedTableNamesRefused);
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

LocalizationDb::~LocalizationDb() = default;

QString LocalizationDb::language() const
{
    return translations_->language();
}

QString LocalizationDb::tableName(const TableInfo& table) const
{
    // Tournament tables are named by id alone; they bypass the cache and are never queried.
    if (table.gameType == GameType::Tournament)
        return tr("Table(%1)").arg(table.id);

    const auto language = names_.find(this->language());
    if (language != names_.end()) {
        const auto name = language->second.find(table.address);
        if (name != language->second.end()) {
            QString text = name->second;
            // Works on a copy, so the cached name keeps its placeholder for other tables: "Room
            // {tableId}" with id 7 gives "Room 7".
            return text.replace(QStringLiteral("{tableId}"), QString::number(table.id));
        }
    }
    pending_.insert(table.address);
    return QString();
}

QString LocalizationDb::tableName(qint32 tableId) const
{
    // The check comes first because tableInfo throws for an unlisted id.
    if (!tableModel_ || !tableModel_->hasTable(tableId))
        return QString();
    return tableName(tableModel_->tableInfo(tableId));
}

void LocalizationDb::queryTableNames(const QString& locale, const std::vector<QString>& paths)
{
    Q_EMIT localizedTableNamesRequested(locale, paths);
}

void LocalizationDb::queryAllTableNames()
{
    queryTableNames(language(), {});
}

void LocalizationDb::onLocalizedTableNames(const QString& locale, const std::vector<LocalizedTableName>& tableNames)
{
    if (!answered_) {
        // What was collected before the first answer is in it or will be asked for again.
        answered_ = true;
        pending_.clear();
        pendingTimer_->start(pendingQueryIntervalMs);
    }

    // Filed under the answer's own locale, so an answer arriving after a language switch cannot
    // mix languages.
    std::map<QString, QString>& names = names_[locale];
    bool changed = false;
    for (const LocalizedTableName& entry : tableNames) {
        // Builds the key the way lookups spell it: with game id 1, "/p/" becomes "1/p/" and then
        // "1/p".
        QString key = gameIdPrefix + entry.lobbyPath;
        if (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        const auto [position, inserted] = names.try_emplace(key, entry.localizedName);
        if (inserted || position->second != entry.localizedName) {
            position->second = entry.localizedName;
            changed = true;
        }
        if (entry.queryAgain)
            pending_.insert(entry.lobbyPath);
    }
    if (changed)
        Q_EMIT tableNamesUpdated();
}

void LocalizationDb::onLocalizedTableNamesRefused()
{
    if (answered_)
        return;
    answered_ = true;
    pendingTimer_->start(pendingQueryIntervalMs);
}

void LocalizationDb::onPendingTableNameQueriesTimeout()
{
    // An empty list would ask for all names, so nothing may be sent here.
    if (pending_.empty())
        return;
    const std::vector<QString> paths(pending_.begin(), pending_.end());
    // Emptied before the signal goes out, so that misses during the query are kept for the next
    // round.
    pending_.clear();
    queryTableNames(language(), paths);
}

void LocalizationDb::onLanguageChange()
{
    // These addresses were missed in the old language; lookups in the new one collect their own.
    pending_.clear();
    const QString language = this->language();
    const auto names = names_.find(language);
    if (names == names_.end() || names->second.empty())
        queryTableNames(language, {});
}

bool LocalizationDb::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Cleared first, so a further change during the handling can be posted again.
        languageChangePosted_ = false;
        onLanguageChange();
        return true;
    }
    return QObject::event(event);
}

bool LocalizationDb::eventFilter(QObject* watched, QEvent* event)
{
    // The application object is told of every installed or removed translation, plain objects are
    // not. It is told before the new language is current, so the change is handled once, later, the
    // way widgets receive it.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange && !languageChangePosted_) {
        // Several translations swapped in a row lead to one posted event.
        languageChangePosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LanguageChange));
    }
    return QObject::eventFilter(watched, event);
}
