/*
 * Copies a whole database table by table and checks each copy before committing. copyDatabase
 * reads the source inside one consistent read transaction and writes the target inside another.
 * countRows and sumAmounts give the figures each table is checked by. copyRows streams a table's
 * records in stored order into an Insert, which groups them into multi-row INSERT statements. The
 * watch is consulted through one sticky stop flag, and any failure returns at once with its error.
 */
#include "store/database_transfer.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/last_sale_index.h"
#include "store/sale_date_index.h"
#include "store/schema.h"
#include "store/sql_functions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

const QString amountColumn = u"金额"_s;
QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << platform::quoteIdentifier(name);
    return quoted.join(u',');
}

std::optional<qint64> countRows(platform::Database& database, const QString& table)
{
    QSqlQuery query = database.prepare(u"SELECT count(*) FROM "_s + engineTable(database, table));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<double> sumAmounts(platform::Database& database, const QString& table)
{
    // The same numvalue() whole-table sum the sales statistics build, so both sides are compared
    // by the figure that is reported.
    QSqlQuery query = database.prepare(salesSumQuery(database, engineTable(database, table), SalesSpan::Whole));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toDouble();
}

class Insert
{
public:
    Insert(platform::Database& database, const QString& table, const QStringList& columns)
        : m_database(database)
        , m_head(u"INSERT INTO %1 (%2) VALUES "_s.arg(engineTable(database, table), quotedList(columns)))
        , m_row(u"("_s + QStringList(columns.size(), u"?"_s).join(u',') + u")"_s)
        , m_perStatement(recordsPerInsert(database))
    { }

    bool add(const QVariantList& row)
    {
        m_values << row;
        ++m_rows;
        // Flushes only once the batch holds m_perStatement records, so on SQLite each add writes
        // at once.
        return m_rows < m_perStatement || flush();
    }

    bool flush()
    {
        if (m_rows == 0)
            return true;
        // A full batch reuses m_full, while a shorter last batch builds its own text. On a server,
        // 450 records go as two 200-row statements sharing one prepared text, then one 50-row
        // statement at the final flush.
        const auto prepare = [this] {
            return m_database.prepareKept(m_head + QStringList(m_rows, m_row).join(u','));
        };
        // every statement but the last has the same text, prepared once
        const std::shared_ptr<QSqlQuery> statement = m_rows < m_perStatement ? prepare()
            : m_full                                                         ? m_full
                                                                             : (m_full = prepare());
        QSqlQuery& insert = *statement;
        for (const QVariant& value : std::as_const(m_values))
            insert.addBindValue(value);
        // A statement that runs but writes fewer rows than were bound also fails, with its own
        // message when the driver reports no error.
        const bool written = insert.exec() && insert.numRowsAffected() == m_rows;
        if (!written)
            m_database.noteError(insert.lastError().isValid() ? insert.lastError().text()
                                                              : u"not every record was written"_s);
        m_values.clear();
        m_rows = 0;
        return written;
    }

private:
    platform::Database& m_database;
    QString m_head;
    QString m_row;
    int m_perStatement;
    std::shared_ptr<QSqlQuery> m_full;
    QVariantList m_values;
    int m_rows = 0;
};

/** Copies the records in stored order; `copied` is told the records written so far, and false from it stops. */
bool copyRows(platform::Database& from, platform::Database& to, const QString& table, const QStringList& columns,
              const std::function<bool(qint64)>& copied)
{
    QSqlQuery rows = from.prepare(u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(quotedList(columns), engineTable(from, table),
                                                                         storedOrder(from, columns)));
    if (!rows.exec()) {
        // The source's error is noted on the target, whose lastError() the caller reports.
        to.noteError(from.lastError());
        return false;
    }
    Insert insert(to, table, columns);
    qint64 rowsRead = 0;
    while (rows.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = rows.value(i);
            // every value is text; a missing one stays missing
            row << (value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value.toString()));
        }
        if (!insert.add(row))
            return false;
        // told every few hundred records, so that a stop is heard at once
        if (++rowsRead % 200 == 0 && !copied(rowsRead))
            return false;
    }
    // Flushes the last partial batch before the final report, so with 450 records the watch hears
    // 200, 400 and then 450.
    return insert.flush() && copied(rowsRead);
}

bool dropEveryTable(platform::Database& database, const QStringList& tables)
{
    for (const QString& table : tables) {
        if (!database.exec(u"DROP TABLE "_s + engineTable(database, table)))
            return false;
    }
    return true;
}

} // namespace

TransferResult copyDatabase(platform::Database& from, platform::Database& to, TargetTables target,
                            const TransferWatch& watch)
{
    TransferResult result;
    // Each failure sets the error, marks nothing copied and returns the result as it stands,
    // including the tables checked so far.
    const auto fail = [&](const QString& error) {
        result.error = error;
        result.copied = false;
        return result;
    };
    if (!from.isOpen())
        return fail(from.lastError());
    if (!to.isOpen())
        return fail(to.lastError());

    platform::Transaction reading(from);
    // readConsistently() runs before any query of the transaction, as a server requires for
    // setting repeatable read. The counts below and every later read then see the same data.
    if (!reading.isActive() || !readConsistently(from))
        return fail(from.lastError());
    const auto sourceTables = tableNames(from);
    if (!sourceTables)
        return fail(from.lastError());
    // Counted first, for the watch's total and the check after each table; the reading sees one moment throughout.
    QList<qint64> sourceRows;
    qint64 allRows = 0;
    for (const QString& table : *sourceTables) {
        const auto rows = countRows(from, table);
        if (!rows)
            return fail(u"table %1 cannot be counted"_s.arg(table));
        sourceRows << *rows;
        allRows += *rows;
    }
    qint64 rowsDone = 0;
    const auto goOn = [&](qint64 done) {
        // Once the watch says false, every later call stops too. The watch gets the records of the
        // finished tables plus those of the current one: for tables of 300 and 500 records, 200
        // into the second gives 500 of 800.
        result.stopped = result.stopped || (watch && !watch(rowsDone + done, allRows));
        return !result.stopped;
    };
    if (!goOn(0))
        return fail(u"stopped"_s);

    platform::Transaction writing(to);
    if (!writing.isActive())
        return fail(to.lastError());
    const auto targetTables = tableNames(to);
    if (!targetTables)
        return fail(to.lastError());
    if (!targetTables->isEmpty()) {
        if (target == TargetTables::MustBeEmpty)
            return fail(u"the target database is not empty: it holds %1 tables"_s.arg(targetTables->size()));
        if (!dropEveryTable(to, *targetTables))
            return fail(to.lastError());
    }
    // The amount sums taken on the target after each copy need numvalue() there.
    if (!ensureNumValueFunction(to))
        return fail(to.lastError());

    for (qsizetype t = 0; t < sourceTables->size(); ++t) {
        const QString& table = sourceTables->at(t);
        const QStringList columns = tableColumns(from, table);
        if (columns.isEmpty())
            return fail(u"the columns of table %1 cannot be read: %2"_s.arg(table, from.lastError()));
        // On a server, a table whose name had to be shortened gets a second statement that keeps
        // the whole name as the table's comment.
        for (const QString& statement : createTableStatements(to, table, columns)) {
            if (!to.exec(statement))
                return fail(u"table %1: %2"_s.arg(table, to.lastError()));
        }
        if (!copyRows(from, to, table, columns, goOn))
            return fail(result.stopped ? u"stopped"_s : u"table %1: %2"_s.arg(table, to.lastError()));
        // rowsDone moves by the source count only once the table is fully copied, so goOn adds the
        // current table's progress to finished tables alone.
        rowsDone += sourceRows.at(t);
        CopiedTable copied;
        copied.table = table;
        const auto targetRows = countRows(to, table);
        if (!targetRows)
            return fail(u"table %1 cannot be counted"_s.arg(table));
        copied.sourceRows = sourceRows.at(t);
        copied.targetRows = *targetRows;
        // Only tables with a 金额 column get amount sums. For the others both sums stay nullopt, and
        // matches() compares the counts alone.
        if (columns.contains(amountColumn)) {
            if (!ensureNumValueFunction(from))
                return fail(u"numvalue() is not available"_s);
            copied.sourceAmounts = sumAmounts(from, table);
            copied.targetAmounts = sumAmounts(to, table);
            if (!copied.sourceAmounts || !copied.targetAmounts)
                return fail(u"the amounts of table %1 cannot be summed"_s.arg(table));
        }
        result.tables << copied;
        if (!copied.matches())
            return fail(u"table %1 differs after the copy"_s.arg(table));
        // The indexes a transaction table gets on first use, made now so the copy is as fast as its source at once.
        if ((!ensureSaleDateIndex(to, table) && indexExists(from, saleDateIndexName(table)))
            || (!ensureSaleSumsIndex(to, table) && indexExists(from, saleSumsIndexName(table)))
            || (!ensureLastSaleIndex(to, table) && indexExists(from, lastSaleIndexName(table))))
            return fail(u"table %1: %2"_s.arg(table, to.lastError()));
    }
    // The lookup indexes and the layout mark are written in the same transaction. Commit is the
    // last step, so any earlier return leaves the writes uncommitted.
    if (!createLookupIndexes(to) || !markLayoutVersion(to) || !writing.commit())
        return fail(to.lastError());
    // The read transaction wrote nothing, and rollback ends it.
    reading.rollback();
    result.copied = true;
    return result;
}

} // namespace store
