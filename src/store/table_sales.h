#pragma once

#include "store/sales_aggregate.h"

#include <QString>
#include <array>

namespace platform {
class Database;
}

namespace store {

/** A period of sales by the texts stored in 交易年 and 交易月 (NumText form, " 2003" and " 5"). */
struct SalesPeriodTexts
{
    QString year;
    QString month; ///< empty for the whole year
};

/** The sums one read of a unit's transaction table gives (readTableSales()). */
struct TableSales
{
    std::array<double, 12> months {}; ///< the year's sums of the months " 1" … " 12", when the whole year was read
    double periodSum = 0.0;
};

/** What a read of a unit's transaction table works out (readTableSales()). */
struct SalesWanted
{
    bool months = false; ///< the month sums of the period's whole year
    bool periodSum = true;
    MedicineSums* medicines = nullptr; ///< when given, each medicine's sum in the period is added to it
};

/**
 * Reads a unit's transaction table for the sales of a period, working out what is wanted:
 * - the period's sum, the figure the period's own sum of NumValue(金额) gives (sales_sums.h) to the last bit: the same
 *   records, added one by one in the same order (store/engine_sql.h, salesSumQuery());
 * - the month sums of the period's year, each the figure of that month's own period sum;
 * - each medicine's sum in the period, added to the medicines given.
 * What is not wanted is left as it is in `sales`. Unreadable, with nothing added, when the table cannot be read
 * (missing, a name that is no table name, a table without the columns); Failed when the read broke off, leaving part
 * of the table in the medicines.
 */
TallyOutcome readTableSales(platform::Database& database, const QString& table, const SalesPeriodTexts& period,
                            const SalesWanted& wanted, TableSales& sales);

} // namespace store
