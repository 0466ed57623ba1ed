/*
 * Builds one text of a query's plan for a test to search for index names. On SQLite the values are
 * bound to EXPLAIN QUERY PLAN. On PostgreSQL they are inlined as quoted literals, and EXPLAIN runs
 * with sequential scans switched off, which are reset afterwards.
 */
#include "support/query_plan.h"

#include "platform/database.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace testsupport {

namespace {

QString textLiteral(QString text)
{
    // Doubles each single quote, so O'Neil becomes 'O''Neil'.
    text.replace(u'\'', u"''"_s);
    return u'\'' + text + u'\'';
}

QString serverPlan(platform::Database& database, const QString& sql, const QStringList& values)
{
    // the server explains no prepared statement: the values stand in the text
    QString explained;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == u'?' && next < values.size())
            explained += textLiteral(values.at(next++));
        else
            explained += c;
    }
    if (!database.exec(u"SET enable_seqscan = off"_s))
        return {};
    QString plan;
    {
        QSqlQuery query(database.connection());
        if (query.exec(u"EXPLAIN "_s + explained)) {
            while (query.next())
                plan += query.value(0).toString() + u'\n';
        }
    }
    // If the reset fails, the plan also comes back empty.
    return database.exec(u"RESET enable_seqscan"_s) ? plan : QString();
}

} // namespace

QString queryPlan(platform::Database& database, const QString& sql, const QStringList& values)
{
    if (database.engine() == platform::Engine::PostgreSQL)
        return serverPlan(database, sql, values);
    QSqlQuery query = database.prepare(u"EXPLAIN QUERY PLAN "_s + sql);
    for (const QString& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return {};
    QString plan;
    // Column 3 of EXPLAIN QUERY PLAN is the detail text that names tables and indexes.
    while (query.next())
        plan += query.value(3).toString() + u'\n';
    return plan;
}

} // namespace testsupport
