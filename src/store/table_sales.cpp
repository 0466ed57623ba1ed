#include "store/table_sales.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/numbers.h"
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

/** The grouped sums an engine without the tally works the same figures out with: a read for each kind of figure. */
TallyOutcome readGrouped(platform::Database& database, const QString& from, const SalesPeriodTexts& period,
                         bool wholeYear, TableSales& sales, MedicineSums* medicines)
{
    // within each group in the order a file's tally reads the rows
    const QString total = numValueTotal(database, amountColumn, SumOrder::SaleDate, u"sale"_s);
    // The first read finds out whether the table can be read at all.
    bool first = true;
    const auto outcome = [&first] {
        return first ? TallyOutcome::Unreadable : TallyOutcome::Failed;
    };
    TableSales read;
    if (wholeYear) {
        auto months = run(database,
                          u"SELECT "_s + monthColumn + u", "_s + total + from + u" WHERE "_s + yearColumn
                              + u" = ? GROUP BY "_s + monthColumn,
                          { bound(period.year) });
        if (!months)
            return outcome();
        first = false;
        while (months->next()) {
            const QString month = months->value(0).toString();
            for (int m = 1; m <= 12; ++m) {
                if (month == NumText(m))
                    read.months[m - 1] = months->value(1).toDouble();
            }
        }
        if (months->lastError().isValid())
            return TallyOutcome::Failed;
    }
    // The period's sum exactly as the period sums put it.
    auto sum
        = run(database, u"SELECT "_s + total + from + u" WHERE "_s + periodCondition(period), periodValues(period));
    if (!sum || !sum->next())
        return outcome();
    first = false;
    read.periodSum = sum->value(0).toDouble();
    if (medicines) {
        auto byMedicine = run(database,
                              u"SELECT "_s + medicineColumn + u", "_s + total + from + u" WHERE "_s
                                  + periodCondition(period) + u" GROUP BY "_s + medicineColumn,
                              periodValues(period));
        if (!byMedicine)
            return outcome();
        MedicineSums found;
        while (byMedicine->next())
            found[byMedicine->value(0).toString().toStdString()] += byMedicine->value(1).toDouble();
        if (byMedicine->lastError().isValid())
            return TallyOutcome::Failed;
        for (const auto& [name, amount] : found)
            (*medicines)[name] += amount;
    }
    sales = read;
    return TallyOutcome::Done;
}

} // namespace

TallyOutcome readTableSales(platform::Database& database, const QString& table, const SalesPeriodTexts& period,
                            bool wholeYear, TableSales& sales, MedicineSums* medicines)
{
    if (!isBareTableName(table))
        return TallyOutcome::Unreadable;
    const QString from = u" FROM "_s + engineTable(database, table) + u" AS sale"_s;
    const QString tally = salesTallyCall(database, monthColumn, medicineColumn, amountColumn);
    if (tally.isEmpty())
        return readGrouped(database, from, period, wholeYear, sales, medicines);

    // One read of the year's records, or of the period's alone, through the index the period's own sum reads.
    const SalesPeriodTexts read = wholeYear ? SalesPeriodTexts { period.year, {} } : period;
    SalesTally tallied;
    tallied.month = period.month.toUtf8();
    tallied.medicines = medicines;
    const TallyOutcome outcome = runSalesTally(
        database, u"SELECT "_s + tally + from + u" WHERE "_s + periodCondition(read), periodValues(read), tallied);
    if (outcome == TallyOutcome::Done) {
        sales.months = wholeYear ? tallied.months : std::array<double, 12> {};
        sales.periodSum = tallied.periodSum;
    }
    return outcome;
}

} // namespace store
