#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

namespace platform {
class Database;
}

namespace store {

/*
 * The statements that differ between the engines, in one place. Everything else the program runs is plain SQL with
 * bound values that both engines take unchanged. Table and index names are those the program and its users give
 * (logical names); the name the engine knows a table by is worked out here (engineTableName()).
 */

/** The longest identifier in bytes a server keeps; a longer one it would cut short without a word. */
inline constexpr int serverIdentifierBytes = 63;

/**
 * The identifier a server gives a table or index of that name: the name itself when it fits, otherwise its first
 * characters, "~" and a hash of the whole name with its Latin letters folded to lower case. No unit or clerk name
 * holds "~", so a made name never meets a given one, and names that differ anywhere get identifiers of their own.
 */
QString serverIdentifier(const QString& name);

/**
 * The name the engine knows the table by, quoted for a statement. On a server a name that fits is kept as it is
 * (or as an existing table spells it in another letter case); a longer one becomes serverIdentifier(). An SQLite
 * file takes every name as it is.
 */
QString engineTable(platform::Database& database, const QString& table);
/** An index's name for a statement, quoted. */
QString engineIndex(const platform::Database& database, const QString& index);

/** true when a table of that name exists, in any Latin letter case. */
bool tableExists(platform::Database& database, const QString& table);
/** engineTable() of a table that exists; the empty text when there is no table of that name in any letter case. */
QString existingEngineTable(platform::Database& database, const QString& table);
/** The table's columns in their order (the engine's own ordering column left out); empty when there is no table. */
QStringList tableColumns(platform::Database& database, const QString& table);
/** Every table of the database by the names the program gave them, sorted. */
std::optional<QStringList> tableNames(platform::Database& database);
/** true when an index of that name exists. */
bool indexExists(platform::Database& database, const QString& index);
/** Every index of the database, quoted as engineIndex() gives them. */
QStringList indexNames(platform::Database& database);
/** The table an index of that name belongs to, or the empty text. */
QString indexedTable(platform::Database& database, const QString& index);

/**
 * CREATE TABLE for text columns (statement text only). On a server the table also gets the column that keeps the
 * stored order; a name that had to be shortened is kept in the table's comment.
 */
QStringList createTableStatements(platform::Database& database, const QString& table, const QStringList& columns);

/**
 * The expression that orders a table's records as they were stored: "rowid" on a file (or a name of it no column
 * hides; empty when every name is hidden), the ordering column on a server. `columns` are the table's own.
 */
QString storedOrder(const platform::Database& database, const QStringList& columns);
/** What an INSERT ends with to give the new record's place in the stored order (empty on a file). */
QString returningStoredOrder(const platform::Database& database);
/** The new record's place in the stored order after an INSERT ended with returningStoredOrder(). */
std::optional<qint64> insertedOrder(const platform::Database& database, QSqlQuery& insert);

/**
 * A condition: the quoted column's text equals the bound value, Latin letter case ignored and nothing else; it is
 * answered from a lookup index (createLookupIndexStatement()).
 */
QString equalsIgnoringLatinCase(const platform::Database& database, const QString& quotedColumn);
/** The text of the expression with the Latin capitals A to Z made small and every other character as it is. */
QString latinFolded(const platform::Database& database, const QString& expression);
/** CREATE INDEX IF NOT EXISTS for lookups with equalsIgnoringLatinCase() (statement text only). */
QString createLookupIndexStatement(const platform::Database& database, const QString& index, const QString& table,
                                   const QString& column);
/** The columns of a sale-date index after the two date columns: the stored order where the engine needs it. */
QString saleDateIndexTail(const platform::Database& database);

/**
 * A query (statement text only) giving three whole numbers that change whenever a record of the table is added,
 * changed or removed, cheaply next to reading the table: the number of records, the last place in the stored order and
 * a digest of the records. The digest of a file is worked out from every value (records_digest(), which must be
 * registered); a server tells each version of a record by the transaction that wrote it (xmin), which changes with
 * every write of the record and with nothing else. `columns` are the table's own; a file's query needs the stored order
 * (storedOrder() not empty).
 */
QString tableStampQuery(platform::Database& database, const QString& table, const QStringList& columns);

/**
 * The sum of numvalue(expression) over the rows as a double, 0 over no rows, adding them as the engine visits them.
 * For sums that must be a file's to the last bit, see salesSumQuery().
 */
QString numValueTotal(const platform::Database& database, const QString& expression);

/** Which sales of a unit's table a sum covers, by the texts bound for them in turn. */
enum class SalesSpan {
    Whole, ///< every record; binds nothing
    Year, ///< binds the text of 交易年
    Month, ///< binds the texts of 交易年 and 交易月
};

/**
 * A query (statement text) giving the sum of numvalue(金额) over the span of a unit's table (`quotedTable` as
 * engineTable() gives it), 0 over no records, in one row. The values are added one by one, without compensation, in the
 * order a file reads them, so that a server's sum is a file's to the last bit: a whole table as stored, a period
 * through the sale-sums index (by the texts of 交易年, 交易月, 交易药品名 and 金额, compared by their bytes with an
 * empty one first, then as stored).
 *
 * With `byColumn`, on a server only, a row for each text of that column in the span instead: the text and the sum of
 * its records, each added in the same order. A file's grouped figures come from the sales tally (salesTallyCall()).
 */
QString salesSumQuery(const platform::Database& database, const QString& quotedTable, SalesSpan span,
                      const QString& byColumn = {});

/**
 * A server's query (statement text) giving in one row the sums salesSumQuery() gives over the months " 1" … " 12" of
 * a year, in turn, and last over the span: the year, or a month of it. Binds the month's text (for a month) and then
 * the year's. One read of the year, in the order those sums add it. A file's come from the sales tally.
 */
QString monthSumsQuery(const platform::Database& database, const QString& quotedTable, SalesSpan span);

/**
 * The key of a table's sale-sums index over these columns, for CREATE INDEX (statement text): the columns, then the
 * stored order where the engine needs it. A server's compares the texts by their bytes with an empty one first, so
 * that the sums of salesSumQuery() read their records in the order they add them, and it holds the value numvalue()
 * gives the last column, so that they read no record and call no function. That value only where the server knows
 * which function numvalue() calls as it is made (ensureServerFunctions()): an index is worked out again with no
 * schema to look names up in, by a restore or by the server's own upkeep.
 */
QString saleSumsIndexKey(platform::Database& database, const QStringList& columns);
/**
 * Every index of the database that compares texts by their bytes, quoted as engineIndex() gives them: every index of
 * a file; on a server, those with a text key in that order, as saleSumsIndexKey() makes them.
 */
QStringList bytewiseIndexNames(platform::Database& database);

/**
 * The call of the aggregate that tallies a unit's sales in one read (sales_aggregate.h) over the quoted columns, its
 * tally bound to the first placeholder; empty on an engine without it, which works the tally out with grouped sums.
 */
QString salesTallyCall(const platform::Database& database, const QString& month, const QString& medicine,
                       const QString& amount);

/** Marks a database the program made as being of this version of its layout; true on an engine without a mark. */
bool markLayoutVersion(platform::Database& database);

/**
 * Within a transaction, keeps every other connection from writing the table until the transaction ends, so that
 * what is read from it stays true (a setting). A file is locked whole by the transaction already.
 */
bool lockTableForWrite(platform::Database& database, const QString& table);

/**
 * How many records one INSERT carries: many on a server, which answers each statement in a round trip of its own;
 * one on a file, whose statements are prepared in process but in a time that grows with the square of their bound
 * values.
 */
int recordsPerInsert(const platform::Database& database);

/** The statements of a counter kept in one column of a table's first record in stored order. */
struct CounterStatements
{
    /**
     * Run first within a transaction (none on a file, whose write transaction holds the whole file): keeps every
     * other writer of the table waiting until the transaction ends, so that each transaction reads the counter as the
     * one before left it. The waiting go on in the order they came; a row lock would let a newcomer overtake them.
     */
    QString lock;
    /** Binds nothing; gives the record's place in the stored order and the column's text. */
    QString read;
    /** Binds the new text, then the place the read gave. */
    QString write;
};

/** The counter's statements for an existing table (engineTable() resolves it); nullopt when there is none. */
std::optional<CounterStatements> counterStatements(platform::Database& database, const QString& table,
                                                   const QString& column);

/**
 * Right after a transaction began: every read of the transaction sees the database as it was at its first read,
 * whatever other connections commit meanwhile. A file's transaction keeps writers out already.
 */
bool readConsistently(platform::Database& database);

/**
 * The functions a server database needs, created with its tables (or made again as this version makes them):
 * numvalue() and its helper.
 */
bool createServerFunctions(platform::Database& database);
/**
 * Makes sure a server database has those functions as this version makes them: creates them when it lacks them (a
 * database made by hand), and makes those an earlier version made again where the role may (they give the same
 * values). false only when they are missing and cannot be made.
 */
bool ensureServerFunctions(platform::Database& database);

} // namespace store
