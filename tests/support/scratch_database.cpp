/*
 * Gives each test a fresh database: a file in a temporary folder, or a schema of its own on the
 * test server. Its helpers create, read and fault tables with SQL written for whichever engine is
 * open, and onServer() picks the dialect in each one. refuseInsertsFrom() installs a trigger named
 * full_disk, plus a PL/pgSQL function of that name on a server, and allowInserts() drops them
 * again. indexNames() and useEarlierLookupIndexNames() read the engine's catalog; the latter reads
 * only sqlite_master.
 */
#include "support/scratch_database.h"

#include "store/engine_sql.h"
#include "store/schema.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace testsupport {

ScratchDatabase::ScratchDatabase(bool delivered)
{
    if (onTestServer()) {
        m_schema = std::make_unique<ServerSchema>();
        m_database = std::make_unique<platform::Database>(m_schema->url());
        QVERIFY2(m_database->isOpen(), qPrintable(m_database->lastError()));
        if (delivered)
            QVERIFY2(store::createDeliveredContent(*m_database), qPrintable(m_database->lastError()));
        return;
    }
    // The file database is built before it is opened, so the connection sees the delivered tables.
    const QString file = QDir(m_dir.path()).filePath(u"useall.mdb"_s);
    if (delivered)
        QVERIFY2(store::createDeliveredDatabase(file), "the delivered database could not be created");
    m_database = std::make_unique<platform::Database>(file);
}

QString ScratchDatabase::path() const
{
    return m_database->path();
}

void ScratchDatabase::createTable(const QString& table, const QStringList& columns, const QList<QStringList>& rows)
{
    for (const QString& statement : store::createTableStatements(*m_database, table, columns))
        QVERIFY2(m_database->exec(statement), qPrintable(m_database->lastError()));
    QStringList quoted;
    for (const auto& column : columns)
        quoted << platform::quoteIdentifier(column);
    // One placeholder per column: three columns give "?,?,?".
    const QString placeholders = QStringList(columns.size(), u"?"_s).join(u',');
    for (const auto& row : rows) {
        QVariantList values;
        for (const auto& value : row)
            values << value;
        QVERIFY2(m_database->exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(store::engineTable(*m_database, table),
                                                                           quoted.join(u','), placeholders),
                                  values),
                 qPrintable(m_database->lastError()));
    }
}

QList<QStringList> ScratchDatabase::rows(const QString& table)
{
    QList<QStringList> result;
    const QStringList columns = store::tableColumns(*m_database, table);
    // With no columns no SELECT is built, and the result is empty.
    if (columns.isEmpty())
        return result;
    QStringList quoted;
    for (const auto& column : columns)
        quoted << platform::quoteIdentifier(column);
    QSqlQuery query = m_database->prepare(u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(
        quoted.join(u','), store::engineTable(*m_database, table), store::storedOrder(*m_database, columns)));
    if (!query.exec())
        return result;
    while (query.next()) {
        QStringList row;
        // Every value is read as text, so a NULL comes out as an empty string.
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i).toString();
        result << row;
    }
    return result;
}

void ScratchDatabase::refuseInsertsFrom(const QString& table, int rowsAllowed)
{
    const QString quoted = store::engineTable(*m_database, table);
    // The trigger runs before the row is written. With rowsAllowed 3 and three rows stored, the
    // fourth INSERT is refused, and so is every later one.
    const QString count = u"(SELECT count(*) FROM %1) >= %2"_s.arg(quoted).arg(rowsAllowed);
    if (onServer()) {
        // a function's body holds no bound values: it goes as it is
        QVERIFY2(m_database->execScript(
                     u"CREATE FUNCTION full_disk() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN IF %1 THEN "
                     u"RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $body$"_s.arg(count)),
                 qPrintable(m_database->lastError()));
        // The trigger and the function both carry the fixed name full_disk, so only one table can
        // refuse inserts until allowInserts() drops them.
        QVERIFY2(m_database->exec(
                     u"CREATE TRIGGER full_disk BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION full_disk()"_s.arg(
                         quoted)),
                 qPrintable(m_database->lastError()));
        return;
    }
    QVERIFY2(m_database->exec(u"CREATE TRIGGER full_disk BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                              u"'disk full'); END"_s.arg(quoted, count)),
             qPrintable(m_database->lastError()));
}

void ScratchDatabase::allowInserts(const QString& table)
{
    // SQLite names triggers per database and a server names them per table, hence the ON clause
    // only on a server.
    QVERIFY2(m_database->exec(onServer() ? u"DROP TRIGGER full_disk ON %1"_s.arg(store::engineTable(*m_database, table))
                                         : u"DROP TRIGGER full_disk"_s),
             qPrintable(m_database->lastError()));
    // The function is dropped only after the trigger that calls it.
    if (onServer())
        QVERIFY2(m_database->exec(u"DROP FUNCTION full_disk()"_s), qPrintable(m_database->lastError()));
}

QStringList ScratchDatabase::indexNames()
{
    // On SQLite, indexes the engine makes for keys have no stored sql and are skipped. On a
    // server, COLLATE "C" sorts names in byte order, so both engines list them in one order.
    QStringList names;
    // a server's own indexes, the keys of the ordering columns, are left out
    QSqlQuery query = m_database->prepare(
        onServer() ? u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND indexname NOT LIKE "
                     u"'% 顺序键' ORDER BY indexname COLLATE \"C\""_s
                   : u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"_s);
    if (!query.exec())
        return names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void ScratchDatabase::useEarlierLookupIndexNames()
{
    QSqlQuery current = m_database->prepare(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                            u"AND tbl_name IN ('药品', 'user', '单位')"_s);
    QVERIFY(current.exec());
    QStringList names;
    while (current.next())
        names << current.value(0).toString();
    // The read is finished before the drops, since a read left open on the same connection makes
    // dropping fail.
    current.finish();
    for (const QString& name : names)
        QVERIFY2(m_database->exec(u"DROP INDEX "_s + platform::quoteIdentifier(name)), qPrintable(name));
    const QList<std::pair<QString, QString>> earlier {
        { u"药品"_s, u"名称"_s }, { u"药品"_s, u"代号"_s }, { u"user"_s, u"username"_s }, { u"单位"_s, u"单位名称"_s }
    };
    // Numbered in list order, from lookup_1 on 药品.名称 to lookup_4 on 单位.单位名称, each ignoring case.
    int number = 0;
    for (const auto& [table, column] : earlier) {
        QVERIFY2(m_database->exec(u"CREATE INDEX \"lookup_%1\" ON \"%2\" (\"%3\" COLLATE NOCASE)"_s.arg(++number).arg(
                     table, column)),
                 qPrintable(m_database->lastError()));
    }
}

} // namespace testsupport
