/*
 * Searches the users' activity logs. Each table with the log columns is one user's saved log, and
 * entries not yet written (PendingLog) are inlined as rows of bound values. source() builds one
 * UNION ALL over all of them, with the same columns and the filter's WHERE applied in each term,
 * and binds the values in placeholder order. count() runs that union under count(*) and notes how
 * many pending rows pass. rows() wraps it in a PagedQuery sorted by moment, pending, user and
 * stored order, which EntryRows turns page by page into shown rows.
 */
#include "users/log_search.h"

#include "platform/database.h"
#include "platform/table_rows.h"
#include "store/engine_sql.h"
#include "store/paged_query.h"
#include "store/sql_dialect.h"
#include "store/statements.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace users {

namespace {

/** The filter's conditions over an alias with the log table's columns. */
QString filterClause(const platform::Database& database, const LogFilter& filter, QVariantList& values)
{
    QStringList terms;
    // Both ends are needed. The first eight characters of 年月日 compare as yyyyMMdd texts, so
    // BETWEEN includes both end days.
    if (filter.from && filter.to) {
        terms << u"substr(COALESCE(s.\"年月日\", ''), 1, 8) BETWEEN ? AND ?"_s;
        values << filter.from->toString(u"yyyyMMdd"_s) << filter.to->toString(u"yyyyMMdd"_s);
    }
    if (!filter.textPart.isEmpty()) {
        // Values are appended in the order of the placeholders: the two dates, then the pattern.
        terms << store::containsCondition(database, u"s.\"备注\""_s);
        values << store::containsPattern(filter.textPart);
    }
    return terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
}

/** The columns every term gives: the user, whether saved (0) or pending (1), the order within, moment and action. */
QString termColumns(const QString& order, int pending)
{
    // The user's placeholder comes first in every term's text, so its value must be bound before
    // the filter's values.
    return u"CAST(? AS TEXT) AS user_name, %1 AS pending, %2 AS stored_order, COALESCE(s.\"年月日\", '') AS moment, "
           u"COALESCE(s.\"备注\", '') AS action"_s.arg(pending)
               .arg(order);
}

// The stored moment with a one-digit hour made two digits, so that moments compare as texts: "200406159:05:33"
// becomes "2004061509:05:33".
const QString momentKey = u"substr(moment, 1, 8) || CASE WHEN length(moment) = 15 THEN '0' ELSE '' END || "
                          u"substr(moment, 9)"_s;

class EntryRows final : public platform::TableRows
{
public:
    EntryRows(std::unique_ptr<store::PagedQuery> read, qint64 count) : m_read(std::move(read)), m_count(count) { }

    QStringList headings() const override { return logHeadings(); }
    qint64 count() const override { return m_count; }
    std::optional<QList<QStringList>> next(int most) override
    {
        // A search with nothing to read gives an empty page rather than a failure; a failed page
        // read gives nullopt.
        if (!m_read)
            return QList<QStringList> {};
        const auto page = m_read->next(most);
        if (!page)
            return std::nullopt;
        QList<QStringList> rows;
        // Each entry's columns come in the order given to PagedQuery in rows(): user_name, moment,
        // action.
        for (const QVariantList& entry : *page)
            rows << QStringList { entry.at(0).toString(), shownMoment(entry.at(1).toString()), entry.at(2).toString() };
        return rows;
    }

private:
    std::unique_ptr<store::PagedQuery> m_read;
    qint64 m_count;
};

bool isLogUser(const QString& name, const QString& wanted)
{
    // An empty wanted user accepts every name; otherwise names compare without regard to case.
    return wanted.isEmpty() || name.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

PendingLog pendingLog()
{
    if (ActivityLog* log = activityLog())
        return { log->table(), log->pending() };
    return {};
}

QStringList logUsers(platform::Database& database, const PendingLog& pending)
{
    QStringList tables = store::tablesWithColumns(database, store::logTableColumns());
    // The pending user counts as one even before it has a table of its own.
    if (!pending.user.isEmpty() && !tables.contains(pending.user, Qt::CaseInsensitive))
        tables << pending.user;
    QStringList users;
    // Two fixed names lead when present, compared with case; the rest follow in sorted order, each
    // once.
    for (const QString& first : { u"super"_s, u"Orsvan"_s }) {
        if (tables.contains(first))
            users << first;
    }
    tables.sort();
    for (const QString& table : std::as_const(tables)) {
        if (!users.contains(table))
            users << table;
    }
    return users;
}

QString shownMoment(const QString& stored)
{
    static const QRegularExpression form(u"^(\\d{4})(\\d{2})(\\d{2})(\\d{1,2}):(\\d{2}):(\\d{2})$"_s);
    const auto match = form.match(stored);
    // Only a whole moment of the stored form is reshaped; anything else is shown as stored. The
    // hour, stored as one or two digits, is shown as two.
    if (!match.hasMatch())
        return stored;
    return u"%1-%2-%3 %4:%5:%6"_s.arg(match.captured(1), match.captured(2), match.captured(3),
                                      match.captured(4).rightJustified(2, u'0'), match.captured(5), match.captured(6));
}

QStringList logHeadings()
{
    return { u"用户"_s, u"时间"_s, u"操作"_s };
}

LogSearch::LogSearch(platform::Database& database, const LogFilter& filter, const PendingLog& pending)
    : m_database(database), m_filter(filter), m_pending(pending)
{
    for (const QString& table : store::tablesWithColumns(database, store::logTableColumns())) {
        if (isLogUser(table, filter.user))
            m_tables << table;
    }
    // Pending entries of a user the filter excludes are dropped, so neither count() nor rows()
    // sees them.
    if (!isLogUser(m_pending.user, filter.user))
        m_pending.entries.clear();
}

QString LogSearch::source(QVariantList& values) const
{
    QStringList selects;
    for (const QString& table : m_tables) {
        // The table's name is the term's user and its first bound value.
        values << table;
        selects << u"SELECT "_s
                + termColumns(store::qualifiedStoredOrder(m_database, u"s"_s, store::logTableColumns()), 0)
                + u" FROM "_s + store::engineTable(m_database, table) + u" AS s"_s
                + filterClause(m_database, m_filter, values);
    }
    if (!m_pending.entries.isEmpty()) {
        QStringList entries;
        // position counts from 1 and becomes the pending entries' stored_order.
        qint64 position = 0;
        // One row of three placeholders for each pending entry, joined by UNION ALL into the table
        // the filter reads as s.
        for (qsizetype i = 0; i < m_pending.entries.size(); ++i)
            entries << u"SELECT CAST(? AS INTEGER) AS position, CAST(? AS TEXT) AS \"年月日\", "
                       u"CAST(? AS TEXT) AS \"备注\""_s;
        values << m_pending.user;
        // the values of the entries follow the user's, in the order of the placeholders
        for (const LogEntry& entry : m_pending.entries)
            values << ++position << entry.timestamp << storedLogMessage(entry.message);
        QVariantList filterValues;
        const QString where = filterClause(m_database, m_filter, filterValues);
        // The pending term's filter values come last, matching its WHERE after the inner rows.
        values += filterValues;
        selects << u"SELECT "_s + termColumns(u"s.position"_s, 1) + u" FROM ("_s + store::unionAll(entries)
                + u") AS s"_s + where;
    }
    return store::unionAll(selects);
}

std::optional<qint64> LogSearch::count()
{
    QVariantList values;
    const QString select = source(values);
    // With no table and no pending entry, nothing is queried.
    if (select.isEmpty())
        return 0;
    // sum(pending) counts the pending rows that pass; COALESCE turns the NULL of a sum over no
    // rows into 0.
    QSqlQuery query
        = m_database.prepare(u"SELECT count(*), COALESCE(sum(pending), 0) FROM ("_s + select + u") AS entries"_s);
    for (const QVariant& value : std::as_const(values))
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    // m_pendingShown changes only when the count succeeds.
    m_pendingShown = query.value(1).toLongLong();
    return query.value(0).toLongLong();
}

std::unique_ptr<platform::TableRows> LogSearch::rows(qint64 count) const
{
    QVariantList values;
    const QString select = source(values);
    if (select.isEmpty())
        return std::make_unique<EntryRows>(nullptr, 0);
    // momentKey sorts one-digit hours correctly among two-digit ones; at an equal moment, pending,
    // then user and stored order decide.
    const QList<store::SortKey> order {
        { momentKey, true }, { u"pending"_s, true }, { u"user_name"_s, true }, { u"stored_order"_s, true }
    };
    // count is reported as given; nothing here counts again.
    return std::make_unique<EntryRows>(
        std::make_unique<store::PagedQuery>(m_database, select, values,
                                            QStringList { u"user_name"_s, u"moment"_s, u"action"_s }, order),
        count);
}

} // namespace users
