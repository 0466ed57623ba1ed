/*
 * Turns a year's chart figures into the names, titles and table rows that the charts, the export
 * and the print share. yearName and periodName build a period's name from its year and month
 * texts, and the titles add a caption to that name. chartRows lays out the months first, then the
 * unit ranks and their total, then the medicine ranks. Each amount goes through moneyTextOrZero,
 * so the table reads as the bars do.
 */
#include "statistics/chart_table.h"

#include "statistics/money_text.h"
#include "store/numbers.h"

using namespace Qt::Literals::StringLiterals;

namespace statistics {

namespace {

const QString totalName = u"合计"_s;

void appendRanks(QList<QStringList>& rows, const QString& title, const QList<RankedAmount>& ranks)
{
    // Ranks count from 1; month rows and the total row leave this column empty instead.
    for (qsizetype i = 0; i < ranks.size(); ++i)
        rows.append({ title, QString::number(i + 1), ranks.at(i).name, moneyTextOrZero(ranks.at(i).amount) });
}

} // namespace

QString yearName(const QString& year)
{
    // trimmed() drops the padding of a NumText year, so " 2003" gives "2003年".
    return year.trimmed() + u"年"_s;
}

QString periodName(const SalePeriod& period)
{
    // An empty month names the whole year; otherwise NumValue turns " 5" into 5, giving "2003年5月".
    return yearName(period.year)
        + (period.month.isEmpty() ? QString() : u"%1月"_s.arg(int(store::NumValue(period.month))));
}

QString monthsTitle(const QString& year)
{
    return yearName(year) + u"各月销售额(元)"_s;
}

QString unitsTitle(const SalePeriod& period)
{
    return periodName(period) + u"销售额最大的单位"_s;
}

QString medicinesTitle(const SalePeriod& period)
{
    return periodName(period) + u"销售额最大的药品"_s;
}

QStringList chartHeadings()
{
    return { u"图表"_s, u"名次"_s, u"名称"_s, u"金额(元)"_s };
}

QList<QStringList> chartRows(const YearChart& chart, const SalePeriod& ranked)
{
    QList<QStringList> rows;
    const QString year = ranked.year;
    const QString before = previousYear(year);
    const QString months = monthsTitle(year);
    for (int m = 0; m < 12; ++m) {
        // Each month gives two rows, the year before's first, as the bars stand side by side.
        rows.append({ months, QString(), u"%1%2月"_s.arg(yearName(before)).arg(m + 1),
                      moneyTextOrZero(chart.monthsBefore.months[m]) });
        rows.append(
            { months, QString(), u"%1%2月"_s.arg(yearName(year)).arg(m + 1), moneyTextOrZero(chart.months.months[m]) });
    }
    const QString units = unitsTitle(ranked);
    appendRanks(rows, units, chart.ranked.units.ranks);
    // The total follows the unit ranks without a rank number; the medicines get no total row.
    rows.append({ units, QString(), totalName, moneyTextOrZero(chart.ranked.units.total) });
    appendRanks(rows, medicinesTitle(ranked), chart.ranked.medicines.ranks);
    return rows;
}

} // namespace statistics
