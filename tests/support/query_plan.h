#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

namespace testsupport {

/**
 * How the engine would run a query, as one text that names every index it reads: SQLite's EXPLAIN QUERY PLAN, or a
 * server's EXPLAIN with sequential scans ruled out for the moment, since on a test's few rows a server rather scans
 * than reads an index it could use. `values` stand for the query's placeholders in order. Empty when the query
 * cannot be explained.
 */
QString queryPlan(platform::Database& database, const QString& sql, const QStringList& values = {});

} // namespace testsupport
