#include "store/sale_date_index.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/last_sale_index.h"
#include "store/statements.h"
#include "store/table_names.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

const QString yearColumn = u"交易年"_s;
const QString monthColumn = u"交易月"_s;
const QString medicineColumn = u"交易药品名"_s;
const QString amountColumn = u"金额"_s;

// Year first: a year's sales are one range of the index and a month's a narrower one. Within equal keys the
// entries keep the stored order.
bool createIndex(platform::Database& database, const QString& index, const QString& table, const QString& key)
{
    return database.exec(
        u"CREATE INDEX %1 ON %2 (%3)"_s.arg(engineIndex(database, index), engineTable(database, table), key));
}

bool createSaleDateIndex(platform::Database& database, const QString& table)
{
    return createIndex(database, saleDateIndexName(table), table,
                       platform::quoteIdentifier(yearColumn) + u", "_s + platform::quoteIdentifier(monthColumn)
                           + saleDateIndexTail(database));
}

bool createSaleSumsIndex(platform::Database& database, const QString& table)
{
    return createIndex(database, saleSumsIndexName(table), table,
                       saleSumsIndexKey(database, { yearColumn, monthColumn, medicineColumn, amountColumn }));
}

/**
 * Creates the index unless the table has it already. A table of that name without the indexed columns is no
 * transaction table; it is left as it is.
 */
bool ensureIndex(platform::Database& database, const QString& table, const QString& index,
                 const QStringList& indexedColumns, bool (*create)(platform::Database&, const QString&))
{
    if (!isBareTableName(table))
        return false;
    if (indexExists(database, index))
        return true;
    if (!tableExists(database, table))
        return false;
    const QStringList columns = tableColumns(database, table);
    for (const QString& column : indexedColumns) {
        if (!columns.contains(column))
            return false;
    }
    return create(database, table);
}

// Names as the engine compares them: Latin letters without their case.
QString foldedName(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return folded;
}

/** The engine's names of these indexes, Latin letters folded. */
QSet<QString> foldedNames(const QStringList& indexes)
{
    QSet<QString> folded;
    for (const QString& index : indexes)
        folded.insert(foldedName(index));
    return folded;
}

/**
 * Makes a sale-sums index an earlier version made on a server again, as saleSumsIndexKey() makes it now: one that
 * compares its texts in the server's collation cannot give a sum its order.
 */
bool remakeSaleSumsIndex(platform::Database& database, const QString& table)
{
    const QString index = saleSumsIndexName(table);
    if (foldedNames(bytewiseIndexNames(database)).contains(foldedName(engineIndex(database, index))))
        return true;
    platform::Transaction transaction(database);
    return transaction.isActive() && database.exec(u"DROP INDEX "_s + engineIndex(database, index))
        && createSaleSumsIndex(database, table) && transaction.commit();
}

} // namespace

QString saleDateIndexName(const QString& table)
{
    // The space keeps it out of the names units and clerks can have: index and table names share one name space.
    return table + u" 交易日期"_s;
}

QString saleSumsIndexName(const QString& table)
{
    return table + u" 销售金额"_s;
}

bool createTransactionTable(platform::Database& database, const QString& unit)
{
    platform::Transaction transaction(database);
    return transaction.isActive() && createTable(database, unit, transactionTableColumns())
        && createSaleDateIndex(database, unit) && createSaleSumsIndex(database, unit)
        && createLastSaleIndex(database, unit) && transaction.commit();
}

bool ensureSaleDateIndex(platform::Database& database, const QString& table)
{
    return ensureIndex(database, table, saleDateIndexName(table), { yearColumn, monthColumn }, createSaleDateIndex);
}

bool ensureSaleSumsIndex(platform::Database& database, const QString& table)
{
    if (isBareTableName(table) && indexExists(database, saleSumsIndexName(table)))
        return remakeSaleSumsIndex(database, table);
    return ensureIndex(database, table, saleSumsIndexName(table),
                       { yearColumn, monthColumn, medicineColumn, amountColumn }, createSaleSumsIndex);
}

QStringList tablesLackingSaleIndexes(platform::Database& database, const QStringList& tables)
{
    // One look at the schema for all tables: a lookup a table costs more than a month's sum of it.
    const QSet<QString> indexed = foldedNames(indexNames(database));
    const QSet<QString> bytewise = foldedNames(bytewiseIndexNames(database));
    QStringList lacking;
    for (const QString& table : tables) {
        // a name that is no table name has no table to index
        if (isBareTableName(table)
            && (!indexed.contains(foldedName(engineIndex(database, saleDateIndexName(table))))
                || !bytewise.contains(foldedName(engineIndex(database, saleSumsIndexName(table))))))
            lacking << table;
    }
    return lacking;
}

bool ensureSaleIndexes(platform::Database& database, const QStringList& tables, const IndexProgress& progress)
{
    for (qsizetype i = 0; i < tables.size(); ++i) {
        {
            // A table that cannot take them keeps neither, and the next run tries again. Its sums are right without
            // them, only slower, so the failure is kept as the database's last error rather than stopping the sums.
            platform::Transaction transaction(database);
            const bool indexed = transaction.isActive() && ensureSaleDateIndex(database, tables.at(i))
                && ensureSaleSumsIndex(database, tables.at(i)) && transaction.commit();
            if (!indexed)
                database.noteError(u"no sale indexes on %1: %2"_s.arg(tables.at(i), database.lastError()));
        }
        if (!progress(i + 1, tables.size()))
            return false;
    }
    return true;
}

} // namespace store
