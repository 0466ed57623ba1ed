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

/**
 * Reads a unit's transaction table once for the sales of a period:
 * - the period's sum, the figure the period's own sum of NumValue(金额) gives (sales_sums.h) to the last bit: the same
 *   records, visited through the same index in the same order, added the same way;
 * - with `wholeYear`, every record of the period's year, and the month sums of that year, each the figure of that
 *   month's own period sum;
 * - with `medicines`, each medicine's sum in the period added to it.
 * Unreadable, with nothing added, when the table cannot be read (missing, a name that is no table name, a table
 * without the columns); Failed when the read broke off, leaving part of the table in `medicines`.
 */
TallyOutcome readTableSales(platform::Database& database, const QString& table, const SalesPeriodTexts& period,
                            bool wholeYear, TableSales& sales, MedicineSums* medicines);

} // namespace store
