#include "statistics/chart_figures.h"

#include "platform/progress_bar.h"
#include "store/numbers.h"
#include "store/table_sales.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace statistics {

namespace {

const QString readingLabel = u"正在统计销售图表……"_s;

/** The sums of the units' tables in a period, in the order the units were given. */
struct UnitsRead
{
    QList<std::pair<QString, store::TableSales>> units;
    QStringList skipped; ///< the units whose tables could not be read
    store::MedicineSums medicines;
};

/** What a read of the units works out. */
enum class Figures {
    Ranked, ///< the period's sum and the medicines' sums
    RankedWithMonths, ///< with the months of the period's year
    Months, ///< the months of the period's year alone
};

/** The reads of a chart's units, told to the progress bar a unit at a time. */
struct ChartReading
{
    platform::ProgressRun& progress;
    qint64 done = 0;
    bool stopped = false; ///< the user asked to stop: nothing read is shown
};

/**
 * nullopt when a read broke off, the figures would be neither whole nor a unit short, but wrong; or when the user
 * asked to stop.
 */
std::optional<UnitsRead> readUnits(platform::Database& database, const QStringList& units, const SalePeriod& period,
                                   Figures figures, ChartReading& reading)
{
    UnitsRead read;
    store::SalesWanted wanted;
    wanted.months = figures != Figures::Ranked;
    wanted.periodSum = figures != Figures::Months;
    wanted.medicines = figures != Figures::Months ? &read.medicines : nullptr;
    for (const QString& unit : units) {
        store::TableSales sales;
        switch (store::readTableSales(database, unit, { period.year, period.month }, wanted, sales)) {
        case store::TallyOutcome::Done:
            read.units.append({ unit, sales });
            break;
        case store::TallyOutcome::Unreadable:
            read.skipped << unit;
            break;
        case store::TallyOutcome::Failed:
            return std::nullopt;
        }
        if (!reading.progress.advance(++reading.done)) {
            reading.stopped = true;
            return std::nullopt;
        }
    }
    return read;
}

/** The amount in whole fen, which ranks amounts that show the same alike. */
qint64 fen(double amount)
{
    return std::llround(amount * 100.0);
}

QList<RankedAmount> ranked(QList<RankedAmount> amounts, int count)
{
    amounts.removeIf([](const RankedAmount& a) { return fen(a.amount) == 0; });
    std::sort(amounts.begin(), amounts.end(), [](const RankedAmount& a, const RankedAmount& b) {
        const qint64 fenA = fen(a.amount);
        const qint64 fenB = fen(b.amount);
        if (fenA != fenB)
            return fenA > fenB;
        return a.name < b.name;
    });
    if (amounts.size() > count)
        amounts.resize(count);
    return amounts;
}

MonthlyTotals monthsOf(const UnitsRead& read)
{
    // Unit by unit in the order given, as the monthly total adds its units.
    MonthlyTotals totals;
    for (const auto& [unit, sales] : read.units) {
        for (int m = 0; m < 12; ++m)
            totals.months[m] += sales.months[m];
    }
    totals.skipped = read.skipped;
    return totals;
}

Ranking unitRanks(const UnitsRead& read, int count)
{
    Ranking ranking;
    QList<RankedAmount> amounts;
    for (const auto& [unit, sales] : read.units) {
        amounts.append({ unit, sales.periodSum });
        ranking.total += sales.periodSum;
    }
    ranking.ranks = ranked(amounts, count);
    ranking.skipped = read.skipped;
    return ranking;
}

Ranking medicineRanks(const UnitsRead& read, int count)
{
    Ranking ranking;
    QList<RankedAmount> amounts;
    amounts.reserve(read.medicines.size());
    for (const auto& [name, sum] : read.medicines)
        amounts.append({ QString::fromStdString(name), sum });
    // Added in name order, so the total does not depend on how the hash keeps its names.
    std::sort(amounts.begin(), amounts.end(),
              [](const RankedAmount& a, const RankedAmount& b) { return a.name < b.name; });
    for (const RankedAmount& amount : amounts)
        ranking.total += amount.amount;
    ranking.ranks = ranked(amounts, count);
    ranking.skipped = read.skipped;
    return ranking;
}

} // namespace

std::optional<Rankings> rankings(platform::Database& database, const QStringList& units, const SalePeriod& period,
                                 int count, bool* stopped)
{
    if (units.isEmpty() || !prepareSums(database, units))
        return std::nullopt;
    platform::ProgressRun progress(readingLabel, units.size());
    ChartReading reading { progress };
    const auto read = readUnits(database, units, period, Figures::Ranked, reading);
    if (stopped)
        *stopped = reading.stopped;
    if (!read)
        return std::nullopt;
    return Rankings { unitRanks(*read, count), medicineRanks(*read, count) };
}

std::optional<YearChart> yearChart(platform::Database& database, const QStringList& units, const SalePeriod& ranked,
                                   int count, bool* stopped)
{
    if (units.isEmpty() || !prepareSums(database, units))
        return std::nullopt;
    platform::ProgressRun progress(readingLabel, 2 * units.size());
    ChartReading reading { progress };
    const auto year = readUnits(database, units, ranked, Figures::RankedWithMonths, reading);
    const auto before
        = year ? readUnits(database, units, { previousYear(ranked.year), {} }, Figures::Months, reading) : std::nullopt;
    if (stopped)
        *stopped = reading.stopped;
    if (!year || !before)
        return std::nullopt;
    return YearChart { monthsOf(*year), monthsOf(*before), { unitRanks(*year, count), medicineRanks(*year, count) } };
}

QString previousYear(const QString& year)
{
    return store::NumText(int(store::NumValue(year)) - 1);
}

} // namespace statistics
