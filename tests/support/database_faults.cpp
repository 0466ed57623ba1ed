#include "support/database_faults.h"

#include "platform/database.h"
#include "store/engine_sql.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace testsupport {

namespace {

bool onServer(const platform::Database& database)
{
    return database.engine() == platform::Engine::PostgreSQL;
}

// With a space, so that it never meets the name of a unit's or a clerk's table.
QString faultName(const QString& kind, const QString& table)
{
    return u"refuse %1 %2"_s.arg(kind.toLower(), table);
}

} // namespace

void refuseWrites(platform::Database& database, const QString& table, const QString& kind, const QString& condition)
{
    const QString name = platform::quoteIdentifier(store::serverIdentifier(faultName(kind, table)));
    if (!onServer(database)) {
        const QString when = condition.isEmpty() ? QString() : u" WHEN "_s + condition;
        QVERIFY2(database.exec(u"CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
                     name, kind, store::engineTable(database, table), when)),
                 qPrintable(database.lastError()));
        return;
    }
    // A row trigger that lets a row through returns it: the old one for a DELETE, which has no new one.
    const QString function = uR"sql(
CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
    IF %2 THEN
        RAISE EXCEPTION 'refused';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$body$)sql"_s;
    QVERIFY2(database.execScript(function.arg(name, condition.isEmpty() ? u"true"_s : condition)),
             qPrintable(database.lastError()));
    QVERIFY2(database.exec(u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()"_s.arg(
                 name, kind, store::engineTable(database, table))),
             qPrintable(database.lastError()));
}

void allowWrites(platform::Database& database, const QString& table, const QString& kind)
{
    const QString name = platform::quoteIdentifier(store::serverIdentifier(faultName(kind, table)));
    if (!onServer(database)) {
        QVERIFY2(database.exec(u"DROP TRIGGER "_s + name), qPrintable(database.lastError()));
        return;
    }
    QVERIFY2(database.exec(u"DROP TRIGGER %1 ON %2"_s.arg(name, store::engineTable(database, table))),
             qPrintable(database.lastError()));
    QVERIFY2(database.exec(u"DROP FUNCTION %1()"_s.arg(name)), qPrintable(database.lastError()));
}

TableInUse::TableInUse(platform::Database& database, const QString& table) : m_database(database)
{
    if (!onServer(database)) {
        m_reading = database.prepare(u"SELECT * FROM "_s + store::engineTable(database, table));
        QVERIFY2(m_reading.exec() && m_reading.next(), qPrintable(database.lastError()));
        return;
    }
    // A server reads a whole result at once and holds nothing open on the table; a view that depends on it does.
    m_view = platform::quoteIdentifier(store::serverIdentifier(u"in use "_s + table));
    QVERIFY2(database.exec(u"CREATE VIEW %1 AS SELECT * FROM %2"_s.arg(m_view, store::engineTable(database, table))),
             qPrintable(database.lastError()));
}

TableInUse::~TableInUse()
{
    m_reading.finish();
    if (!m_view.isEmpty() && !m_database.exec(u"DROP VIEW IF EXISTS "_s + m_view))
        qWarning("the view %s could not be dropped: %s", qPrintable(m_view), qPrintable(m_database.lastError()));
}

} // namespace testsupport
