/*
 * Works out sales totals over a unit's transaction table, for a year, a month or all time, with
 * statements the database runs. prepareSums readies the connection first: it registers numvalue()
 * and builds any missing sale indexes under a progress bar. periodSum does this for one unit on
 * each call. overallSum does it once for every unit, then adds each unit's period sum and lists
 * the units whose table fails.
 */
#include "statistics/sales_sums.h"

#include "platform/database.h"
#include "platform/progress_bar.h"
#include "store/engine_sql.h"
#include "store/sale_date_index.h"
#include "store/sql_functions.h"
#include "store/table_names.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace statistics {

namespace {

/** 0.0 over no rows. The numvalue function must be registered. */
std::optional<double> sum(platform::Database& database, const QString& unit, store::SalesSpan span,
                          const QVariantList& values)
{
    // A unit name that is not a bare table name gives nullopt before any statement is built from
    // it.
    if (!store::isBareTableName(unit))
        return std::nullopt;
    QSqlQuery query = database.prepare(store::salesSumQuery(database, store::engineTable(database, unit), span));
    for (const QVariant& value : values)
        query.addBindValue(value.toString().isNull() ? QVariant(u""_s) : value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toDouble();
}

std::optional<double> registeredPeriodSum(platform::Database& database, const QString& unit, const SalePeriod& period)
{
    // The values are bound in the order the span's condition names its columns, year then month: {
    // " 2003", "" } takes the Year span with one value, { " 2003", " 5" } the Month span with two.
    if (period.month.isEmpty())
        return sum(database, unit, store::SalesSpan::Year, { period.year });
    return sum(database, unit, store::SalesSpan::Month, { period.year, period.month });
}

} // namespace

bool prepareSums(platform::Database& database, const QStringList& units)
{
    if (!store::ensureNumValueFunction(database))
        return false;
    const QStringList lacking = store::tablesLackingSaleIndexes(database, units);
    if (lacking.isEmpty())
        return true;
    platform::ProgressRun progress(u"正在建立统计索引……"_s, lacking.size());
    store::ensureSaleIndexes(database, lacking,
                             [&progress](qsizetype done, qsizetype) { return progress.advance(done); });
    // true whatever the index building did: a build that stopped leaves the sums slower, with the
    // same figures.
    return true;
}

// Only the period's records are read when a table has its sale indexes; a table without them gets them before its
// first period sum.

std::optional<double> periodSum(platform::Database& database, const QString& unit, const SalePeriod& period)
{
    if (!prepareSums(database, { unit }))
        return std::nullopt;
    return registeredPeriodSum(database, unit, period);
}

std::optional<double> allTimeSum(platform::Database& database, const QString& unit)
{
    if (!store::ensureNumValueFunction(database))
        return std::nullopt;
    // A whole-table sum reads no sale index, so only numvalue() is readied.
    return sum(database, unit, store::SalesSpan::Whole, {});
}

std::optional<OverallSum> overallSum(platform::Database& database, const QStringList& units, const SalePeriod& period)
{
    if (units.isEmpty() || !prepareSums(database, units))
        return std::nullopt;
    OverallSum overall;
    for (const QString& unit : units) {
        // For units A, B and C where B's table cannot be read, total is A's sum plus C's and
        // skipped is [B].
        if (const auto unitTotal = registeredPeriodSum(database, unit, period))
            overall.total += *unitTotal;
        else
            overall.skipped << unit;
    }
    return overall;
}

QString skippedUnitsMessage(const QStringList& skipped)
{
    if (skipped.isEmpty())
        return {};
    // No unit name holds an ASCII comma or space, so the list reads back unambiguously.
    return u"以下单位的交易表无法读取,未计入统计: "_s + skipped.join(u", "_s);
}

} // namespace statistics
