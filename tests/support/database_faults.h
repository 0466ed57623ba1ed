#pragma once

#include <QSqlQuery>
#include <QString>

namespace platform {
class Database;
}

namespace testsupport {

/*
 * Faults a test makes in a database, the same on both engines: an SQLite trigger on a file, a PL/pgSQL trigger that
 * raises on a server. What the program sees is a statement that fails with an error, as on a full disk or a write
 * the database refuses.
 */

/**
 * Makes every write of that kind ("INSERT", "UPDATE" or "DELETE") to the table fail. With a condition (an SQL
 * expression both engines read alike, evaluated before each row is written) only the writes made while it holds fail.
 */
void refuseWrites(platform::Database& database, const QString& table, const QString& kind,
                  const QString& condition = {});
/** Takes back refuseWrites() of that kind on the table. */
void allowWrites(platform::Database& database, const QString& table, const QString& kind);

/**
 * While it lives, dropping the table fails: on a file a read left open on it through the same connection, on a
 * server a view that depends on it (dropped with it).
 */
class TableInUse final
{
public:
    TableInUse(platform::Database& database, const QString& table);
    ~TableInUse();
    TableInUse(const TableInUse&) = delete;
    TableInUse& operator=(const TableInUse&) = delete;

private:
    platform::Database& m_database;
    QSqlQuery m_reading;
    QString m_view;
};

} // namespace testsupport
