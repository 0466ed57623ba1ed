#pragma once

#include "statistics/sales_sums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform {
class Database;
}

namespace statistics {

/**
 * The twelve monthly totals of a year over all units: month m holds the sales whose 交易月 reads NumText(m) (" 5"),
 * each the same figure as the monthly total of that month. Sales with another month text count for the year only.
 */
struct MonthlyTotals
{
    std::array<double, 12> months {};
    QStringList skipped; ///< the units whose transaction tables could not be read, in the order given
};

/** A unit or a medicine with its sales in a period. */
struct RankedAmount
{
    QString name;
    double amount = 0.0;

    bool operator==(const RankedAmount&) const = default;
};

/**
 * The ranks of a period: the names with the largest amounts first, at most `count` of them, leaving out those whose
 * amount comes to 0.00. Amounts that come to the same fen are ranked by name, in the order of their characters'
 * codes, so a ranking never depends on how the sums were rounded.
 */
struct Ranking
{
    QList<RankedAmount> ranks;
    double total = 0.0; ///< the period's total over the units that could be read, the same as its overall total
    QStringList skipped; ///< the units whose transaction tables could not be read, in the order given
};

/**
 * The units and the medicines with the largest sales in a period. A unit's amount is its period sum and the units'
 * total is what the monthly or yearly total of the period shows; a medicine's amount (by the name stored with each
 * sale) adds its sales over all the units, and the medicines' total adds every medicine's amount.
 */
struct Rankings
{
    Ranking units;
    Ranking medicines;
};

/**
 * The rankings of the period, each unit's table read once, the reads shown on the progress bar. nullopt when there is
 * no unit or the sums cannot be worked out at all, or when the user stopped the reads: then `stopped`, where given,
 * is set.
 */
std::optional<Rankings> rankings(platform::Database& database, const QStringList& units, const SalePeriod& period,
                                 int count, bool* stopped = nullptr);

/** What the chart of a year shows: its monthly totals beside the year before's, and the rankings of a period. */
struct YearChart
{
    MonthlyTotals months;
    MonthlyTotals monthsBefore;
    Rankings ranked;
};

/**
 * The chart of the year of `ranked` (the year itself, or one of its months, to rank by): each unit's table is read
 * once for the year and once for the year before. nullopt as rankings().
 */
std::optional<YearChart> yearChart(platform::Database& database, const QStringList& units, const SalePeriod& ranked,
                                   int count, bool* stopped = nullptr);

/** The year before a NumText year: " 2002" for " 2003". */
QString previousYear(const QString& year);

} // namespace statistics
