#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class Database;
}

namespace store {

/**
 * Creates a unit's transaction table (its columns as transactionTableColumns()) together with the indexes on the sale
 * date that let a year's or a month's sales be read without a scan (the sale-date and the sale-sums index), and the
 * last-sale index (last_sale_index.h). Fails as createTable() does, creating nothing.
 */
bool createTransactionTable(platform::Database& database, const QString& unit);

/**
 * Gives a transaction table the sale-date index when it lacks it (a table made before the index existed, or one of
 * a restored older database). true when the table has the index afterwards; the sums are right either way, only
 * slower without it.
 */
bool ensureSaleDateIndex(platform::Database& database, const QString& table);

/** The name of a table's sale-date index: never a bare table name, so no unit or user can take it. */
QString saleDateIndexName(const QString& table);

/**
 * The sale-sums index holds the sale date, the medicine and the amount of every record, so that the sums of a period
 * are read from the index alone, without the records, in the order they add them (saleSumsIndexKey()). Tables made
 * before it existed get it from ensureSaleSumsIndex() as the sale-date index, and one a server's earlier version made
 * in its own collation is made again; true when the table has it afterwards.
 */
bool ensureSaleSumsIndex(platform::Database& database, const QString& table);

/** The name of a table's sale-sums index, out of the bare table names as saleDateIndexName(). */
QString saleSumsIndexName(const QString& table);

/** Told after each table: `done` of `total` tables; false asks the work to stop there. */
using IndexProgress = std::function<bool(qsizetype done, qsizetype total)>;

/**
 * The tables among these that lack the sale-date or the sale-sums index, or have a sale-sums index to be made again,
 * looking at the schema once.
 */
QStringList tablesLackingSaleIndexes(platform::Database& database, const QStringList& tables);

/**
 * Gives each table both sale indexes where it lacks them, a table at a time and each table in one transaction, so
 * that stopping between tables leaves every table with both indexes or as it was. false when `progress` stopped it.
 */
bool ensureSaleIndexes(platform::Database& database, const QStringList& tables, const IndexProgress& progress);

} // namespace store
