#pragma once

#include "statistics/chart_figures.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace statistics {

/** A NumText year as the charts name it: "2003年" for " 2003". */
QString yearName(const QString& year);
/** A period as the charts name it: "2003年", or "2003年5月" for a month. */
QString periodName(const SalePeriod& period);

/** The titles of the three charts: the months of a year, and the units and the medicines ranked over a period. */
QString monthsTitle(const QString& year);
QString unitsTitle(const SalePeriod& period);
QString medicinesTitle(const SalePeriod& period);

/** The columns of the table that exports and prints what the charts show. */
QStringList chartHeadings();

/**
 * The figures of a year's chart as rows of that table, in the order the charts show them: the twelve months, the year
 * before's figure first in each; the units by rank, then their total; the medicines by rank. Amounts are written as
 * the bars name them (money format, "0.00" for nothing).
 */
QList<QStringList> chartRows(const YearChart& chart, const SalePeriod& ranked);

} // namespace statistics
