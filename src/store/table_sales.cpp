#include "store/table_sales.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/table_names.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

// Named through the table: an unqualified name in double quotes that names no column would be taken for a text.
const QString yearColumn = u"sale.\"交易年\""_s;
const QString monthColumn = u"sale.\"交易月\""_s;
const QString medicineColumn = u"sale.\"交易药品名\""_s;
const QString amountColumn = u"sale.\"金额\""_s;

/** A stored text to compare with: an empty one for a text that was never given. */
QString bound(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

QString periodCondition(const SalesPeriodTexts& period)
{
    return period.month.isEmpty() ? yearColumn + u" = ?"_s : yearColumn + u" = ? AND "_s + monthColumn + u" = ?"_s;
}

QStringList periodValues(const SalesPeriodTexts& period)
{
    return period.month.isEmpty() ? QStringList { bound(period.year) }
                                  : QStringList { bound(period.year), period.month };
}

std::optional<QSqlQuery> run(platform::Database& database, const QString& sql, const QStringList& values)
{
    QSqlQuery query = database.prepare(sql);
    for (const QString& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return std::nullopt;
    return query;
}

/**
 * The grouped sums an engine without the tally works the same figures out with: a read for each kind of figure, each
 * adding its records in the order the period's own sum adds them.
 */
TallyOutcome readGrouped(platform::Database& database, const QString& quotedTable, const SalesPeriodTexts& period,
                         const SalesWanted& wanted, TableSales& sales)
{
    const SalesSpan span = period.month.isEmpty() ? SalesSpan::Year : SalesSpan::Month;
    // The first read finds out whether the table can be read at all.
    bool first = true;
    const auto outcome = [&first] {
        return first ? TallyOutcome::Unreadable : TallyOutcome::Failed;
    };
    TableSales read = sales;
    if (wanted.months) {
        // the period's sum comes with them, from the same read of the year
        auto sums = run(database, monthSumsQuery(database, quotedTable, span),
                        span == SalesSpan::Month ? QStringList { period.month, bound(period.year) }
                                                 : QStringList { bound(period.year) });
        if (!sums || !sums->next())
            return outcome();
        first = false;
        for (int m = 0; m < 12; ++m)
            read.months[m] = sums->value(m).toDouble();
        if (wanted.periodSum)
            read.periodSum = sums->value(12).toDouble();
    } else if (wanted.periodSum) {
        auto sum = run(database, salesSumQuery(database, quotedTable, span), periodValues(period));
        if (!sum || !sum->next())
            return outcome();
        first = false;
        read.periodSum = sum->value(0).toDouble();
    }
    if (wanted.medicines) {
        auto byMedicine
            = run(database, salesSumQuery(database, quotedTable, span, u"交易药品名"_s), periodValues(period));
        if (!byMedicine)
            return outcome();
        MedicineSums found;
        while (byMedicine->next())
            found[byMedicine->value(0).toString().toStdString()] += byMedicine->value(1).toDouble();
        if (byMedicine->lastError().isValid())
            return TallyOutcome::Failed;
        for (const auto& [name, amount] : found)
            (*wanted.medicines)[name] += amount;
    }
    sales = read;
    return TallyOutcome::Done;
}

} // namespace

TallyOutcome readTableSales(platform::Database& database, const QString& table, const SalesPeriodTexts& period,
                            const SalesWanted& wanted, TableSales& sales)
{
    if (!isBareTableName(table))
        return TallyOutcome::Unreadable;
    const QString quotedTable = engineTable(database, table);
    const QString tally = salesTallyCall(database, monthColumn, medicineColumn, amountColumn);
    if (tally.isEmpty())
        return readGrouped(database, quotedTable, period, wanted, sales);

    // One read of the year's records, or of the period's alone, through the index the period's own sum reads.
    const SalesPeriodTexts read = wanted.months ? SalesPeriodTexts { period.year, {} } : period;
    SalesTally tallied;
    tallied.month = period.month.toUtf8();
    tallied.medicines = wanted.medicines;
    const TallyOutcome outcome = runSalesTally(
        database, u"SELECT "_s + tally + u" FROM "_s + quotedTable + u" AS sale WHERE "_s + periodCondition(read),
        periodValues(read), tallied);
    if (outcome == TallyOutcome::Done) {
        if (wanted.months)
            sales.months = tallied.months;
        if (wanted.periodSum)
            sales.periodSum = tallied.periodSum;
    }
    return outcome;
}

} // namespace store
