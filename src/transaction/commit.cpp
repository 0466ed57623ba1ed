/*
 * Writes a finished sale to the database. finishSale() first checks the unit and its table. It
 * then works the sale out on a copy of the working set: stores the rows, tallies types, and sets
 * the total and its words. Inside one database transaction it appends the lines to the unit's
 * table, takes the serial number last, and commits. Only after the commit is the copy assigned to
 * the caller's working set, so every failure leaves the caller's set as it was.
 * transactionRecord() turns one line into column values, and appendLines() groups those records
 * into multi-row inserts.
 */
#include "transaction/commit.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/numbers.h"
#include "store/statements.h"
#include "transaction/derived_values.h"
#include "transaction/serial_number.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace transaction {

namespace {

/** Appends the lines in use, in line order, with as few statements as the engine is best served by. */
bool appendLines(platform::Database& database, const WorkingSet& set, const QString& table, const QDate& saleDate)
{
    // Lines are numbered 1 to lineCapacity, so index 0 is never read; a line with an empty name is
    // not in use and gives no record.
    QList<QStringList> records;
    for (int i = 1; i <= lineCapacity; ++i) {
        const Line& line = set.TransactionLines[static_cast<size_t>(i)];
        if (!line.name.isEmpty())
            records << transactionRecord(line, saleDate);
    }
    // Column names, placeholders and each record all follow transactionTableColumns(), so bound
    // values line up with their columns.
    const QStringList columns = store::transactionTableColumns();
    QStringList quoted;
    for (const QString& column : columns)
        quoted << platform::quoteIdentifier(column);
    const QString head = u"INSERT INTO "_s + table + u" ("_s + quoted.join(u',') + u") VALUES "_s;
    const QString row = u"("_s + QStringList(columns.size(), u"?"_s).join(u',') + u")"_s;
    // Records go out in batches of up to perStatement rows; for example, 25 records at 10 per
    // statement give statements of 10, 10 and 5 rows.
    const qsizetype perStatement = store::recordsPerInsert(database);
    std::shared_ptr<QSqlQuery> full; // every statement but the last has the same text
    for (qsizetype first = 0; first < records.size(); first += perStatement) {
        const qsizetype rows = std::min(perStatement, records.size() - first);
        const auto prepare = [&] {
            return database.prepareKept(head + QStringList(rows, row).join(u','));
        };
        // A full batch reuses the one kept statement, prepared on the first full batch; a shorter
        // last batch has a different text and is prepared on its own.
        const std::shared_ptr<QSqlQuery> statement = rows < perStatement ? prepare() : full ? full : (full = prepare());
        QSqlQuery& insert = *statement;
        for (qsizetype r = first; r < first + rows; ++r) {
            for (const QString& value : records.at(r))
                insert.addBindValue(value.isNull() ? u""_s : value);
        }
        // A row count that differs from the batch size also counts as failure, so a partial insert
        // is reported; the driver's error text is used when there is one.
        if (!insert.exec() || insert.numRowsAffected() != rows) {
            database.noteError(insert.lastError().isValid() ? insert.lastError().text()
                                                            : u"not every line of the sale was written"_s);
            return false;
        }
    }
    return true;
}

} // namespace

// Produces one value per column, in transactionTableColumns() order; date parts go through
// NumText, and a column not listed here gets a null text.
QStringList transactionRecord(const Line& line, const QDate& saleDate)
{
    QStringList record;
    for (const QString& column : store::transactionTableColumns()) {
        if (column == u"交易年")
            record << store::NumText(saleDate.year());
        else if (column == u"交易月")
            record << store::NumText(saleDate.month());
        else if (column == u"交易日")
            record << store::NumText(saleDate.day());
        else if (column == u"交易药品名")
            record << line.name;
        else if (column == u"产地")
            record << line.maker;
        else if (column == u"数量")
            record << line.quantity;
        else if (column == u"单价")
            record << line.unitPrice;
        else if (column == u"金额")
            record << line.amount;
        else if (column == u"批号")
            record << line.batchNo;
        else if (column == u"有效期")
            record << line.expiry;
        else if (column == u"单位")
            record << line.unit;
        else if (column == u"规格")
            record << line.spec;
        else
            record << QString();
    }
    return record;
}

FinishResult finishSale(platform::Database& database, WorkingSet& set, const FinishRequest& request)
{
    using Problem = FinishResult::Problem;
    FinishResult result;
    QString table;
    // Only a sale that appends lines needs a unit and its table; otherwise both checks are skipped
    // and table stays empty.
    if (request.appendsLines) {
        if (request.unit.isEmpty()) {
            result.problem = Problem::NoUnit;
            return result;
        }
        table = store::existingEngineTable(database, request.unit);
        if (table.isEmpty()) {
            result.problem = Problem::UnitTableMissing;
            return result;
        }
    }

    // Worked out on a copy: the working set takes the sale only once it is in the database.
    auto finished = std::make_unique<WorkingSet>(set);
    // The first refused row is recorded in the result before any later step can fail.
    result.firstRefusedRow = StoreFilledRows(*finished, request.rows, request.purchasePrices).firstRefusedRow;
    // Tallying and the total work from the lines the step before stored into the copy.
    TallyTypes(*finished);
    TotalAndWords(*finished);

    const auto fail = [&result](Problem problem) {
        result.problem = problem;
        return result;
    };
    // Readiness is checked before the database transaction starts, so a missing serial record is
    // reported without opening one.
    SerialTaking serial(database);
    if (serial.readiness() == SerialOutcome::Missing)
        return fail(Problem::SerialMissing);
    if (serial.readiness() == SerialOutcome::WriteFailed)
        return fail(Problem::WriteFailed);
    // Other desks wait for the serial only until this commit is recorded, not until the disk has it.
    platform::Transaction transaction(database, platform::Transaction::LockRelease::Recorded);
    if (!transaction.isActive())
        return fail(Problem::WriteFailed);
    // The unit is set on the copy only; the caller's set gets it together with the rest after the
    // commit.
    finished->CustomerUnit = request.unit;
    if (request.appendsLines && !appendLines(database, *finished, table, request.saleDate))
        return fail(Problem::WriteFailed);
    // Last, so that another desk waits for the serial only while this one commits.
    switch (serial.take(finished->SerialText)) {
    case SerialOutcome::Taken:
        break;
    case SerialOutcome::Missing:
        return fail(Problem::SerialMissing);
    case SerialOutcome::WriteFailed:
        return fail(Problem::WriteFailed);
    }
    if (!transaction.commit())
        return fail(Problem::WriteFailed);
    // The stored flag is set, and the copy replaces the caller's working set, only once the commit
    // has succeeded.
    finished->StoredFlag = request.storedFlag;
    set = *finished;
    return result;
}

// None gives an empty text, as does any value outside the enum, through the return after the
// switch.
QString finishProblemMessage(FinishResult::Problem problem)
{
    switch (problem) {
    case FinishResult::Problem::None:
        return {};
    case FinishResult::Problem::NoUnit:
        return u"请选择购货单位!"_s;
    case FinishResult::Problem::UnitTableMissing:
        return u"找不到该单位的交易表，本次交易未保存，请检查数据库！"_s;
    case FinishResult::Problem::SerialMissing:
        return u"找不到流水号记录，本次交易未保存，请检查数据库！"_s;
    case FinishResult::Problem::WriteFailed:
        return u"数据库写入失败，本次交易未保存，请检查数据库！"_s;
    }
    return {};
}

} // namespace transaction
