#include "platform/database.h"
#include "sales_fixture.h"
#include "statistics/chart_figures.h"
#include "statistics/money_text.h"
#include "statistics/sales_sums.h"
#include "store/numbers.h"
#include "store/sale_date_index.h"
#include "store/statements.h"
#include "support/fake_progress_bar.h"

#include <QMap>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using statistics::RankedAmount;
using statistics::SalePeriod;
using statisticstests::Sale;

namespace {

const QStringList soldUnits { u"仁和诊所"_s, u"康泰药房"_s, u"同济医院"_s };
// Listed in the register but unreadable: no table, and a table without the columns.
const QStringList unreadableUnits { u"无表单位"_s, u"抬头"_s };

/**
 * Amounts as they are found in stored tables: three decimals whose sums round differently in another order, tenths
 * that no double holds, and texts that are not plain numbers.
 */
QString amountText(int i, int unit)
{
    switch (i % 9) {
    case 0:
        return QString::number(double((i * 137 + unit * 71) % 10000) / 1000.0, 'f', 3);
    case 1:
        return u"0.1"_s;
    case 2:
        return u"0.7"_s;
    case 3:
        return u"  12.50元"_s;
    case 4:
        return u"abc"_s;
    case 5:
        return u"1e2"_s;
    case 6:
        return u"-3"_s;
    case 7:
        return QString();
    default:
        return QString::number(double(i * 7919 % 100000) / 100.0, 'f', 2);
    }
}

QString monthText(int i, int unit)
{
    // Now and then a month text that no month total selects: the sale counts for its year alone.
    switch (i % 23) {
    case 5:
        return u"5"_s;
    case 11:
        return u" 05"_s;
    case 17:
        return u" 13"_s;
    default:
        return store::NumText(1 + (i * 7 + unit) % 12);
    }
}

QString yearText(int i)
{
    if (i % 31 == 30)
        return u"2003"_s; // without its leading space: in no year
    return i % 3 == 0 ? u" 2002"_s : u" 2003"_s;
}

QList<Sale> generatedSales(int unit)
{
    QList<Sale> sales;
    for (int i = 0; i < 400; ++i) {
        Sale s;
        s.year = yearText(i);
        s.month = monthText(i, unit);
        s.medicine = u"药品%1"_s.arg((i * 3 + unit) % 7);
        s.amount = amountText(i, unit);
        sales << s;
    }
    return sales;
}

bool inPeriod(const Sale& sale, const SalePeriod& period)
{
    return sale.year == period.year && (period.month.isEmpty() || sale.month == period.month);
}

QStringList namesOf(const QList<RankedAmount>& ranks)
{
    QStringList names;
    for (const RankedAmount& rank : ranks)
        names << rank.name;
    return names;
}

/** The ranks as the chart names its bars. */
QStringList shown(const QList<RankedAmount>& ranks)
{
    QStringList bars;
    for (const RankedAmount& rank : ranks)
        bars << rank.name + u"  "_s + statistics::moneyTextOrZero(rank.amount);
    return bars;
}

} // namespace

class TestChartFigures final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void monthlyTotalsAgreeWithMonthTotals_data();
    void monthlyTotalsAgreeWithMonthTotals();
    void unitRankingAgreesWithPeriodSums_data();
    void unitRankingAgreesWithPeriodSums();
    void medicineRankingAddsAcrossUnits_data();
    void medicineRankingAddsAcrossUnits();
    void rankingOrder_data();
    void rankingOrder();
    void firstRunBuildsTheIndexes_data();
    void firstRunBuildsTheIndexes();
    void noUnits();
    void previousYear();

private:
    void storeGeneratedSales(bool withIndexes = true);
    /** The rankings of the period as the chart works them out: alone, or with the months of the whole year. */
    std::optional<statistics::Rankings> ranked(const QStringList& units, const SalePeriod& period, bool withYear,
                                               int count = 20);

    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
    QList<QList<Sale>> m_sales; // by unit of soldUnits
};

void TestChartFigures::init()
{
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
}

void TestChartFigures::cleanup()
{
    m_scratch.reset();
    m_sales.clear();
}

void TestChartFigures::storeGeneratedSales(bool withIndexes)
{
    // One transaction, so the lines are stored in one write to the disk.
    platform::Transaction transaction(m_scratch->db());
    for (int u = 0; u < soldUnits.size(); ++u) {
        statisticstests::registerUnit(*m_scratch, soldUnits.at(u), withIndexes);
        if (!withIndexes) // a table made before the sale indexes existed
            QVERIFY(store::createTable(m_scratch->db(), soldUnits.at(u), store::transactionTableColumns()));
        m_sales << generatedSales(u);
        statisticstests::storeSales(*m_scratch, soldUnits.at(u), m_sales.last());
    }
    QVERIFY(transaction.commit());
}

std::optional<statistics::Rankings> TestChartFigures::ranked(const QStringList& units, const SalePeriod& period,
                                                             bool withYear, int count)
{
    if (!withYear)
        return statistics::rankings(m_scratch->db(), units, period, count);
    const auto chart = statistics::yearChart(m_scratch->db(), units, period, count);
    return chart ? std::optional(chart->ranked) : std::nullopt;
}

void TestChartFigures::monthlyTotalsAgreeWithMonthTotals_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("2003, the year before with sales") << u" 2003"_s;
    QTest::newRow("2002, the year before without") << u" 2002"_s;
    QTest::newRow("a year without sales") << u" 2004"_s;
}

void TestChartFigures::monthlyTotalsAgreeWithMonthTotals()
{
    QFETCH(QString, year);
    storeGeneratedSales();
    const QStringList units
        = QStringList { soldUnits.at(0), unreadableUnits.at(0) } + soldUnits.mid(1) + unreadableUnits.mid(1);

    const auto chart = statistics::yearChart(m_scratch->db(), units, { year, {} }, 20);
    QVERIFY(chart);
    for (const auto& [monthly, shownYear] :
         { std::pair { chart->months, year }, std::pair { chart->monthsBefore, statistics::previousYear(year) } }) {
        QCOMPARE(monthly.skipped, unreadableUnits);
        for (int m = 1; m <= 12; ++m) {
            const auto overall = statistics::overallSum(m_scratch->db(), units, { shownYear, store::NumText(m) });
            QVERIFY(overall);
            // The same figure to the last bit (QCOMPARE would allow a little), so the same text whatever the rounding.
            QVERIFY2(monthly.months[m - 1] == overall->total, qPrintable(shownYear + store::NumText(m)));
        }
    }
}

void TestChartFigures::unitRankingAgreesWithPeriodSums_data()
{
    QTest::addColumn<SalePeriod>("period");
    QTest::addColumn<bool>("withYear");
    for (const bool withYear : { false, true }) {
        const char* read = withYear ? ", with the year's months" : "";
        QTest::addRow("the year 2003%s", read) << SalePeriod { u" 2003"_s, {} } << withYear;
        QTest::addRow("2003/5%s", read) << SalePeriod { u" 2003"_s, u" 5"_s } << withYear;
        QTest::addRow("2002/12%s", read) << SalePeriod { u" 2002"_s, u" 12"_s } << withYear;
        QTest::addRow("a month without sales%s", read) << SalePeriod { u" 2004"_s, u" 5"_s } << withYear;
    }
}

void TestChartFigures::unitRankingAgreesWithPeriodSums()
{
    QFETCH(SalePeriod, period);
    QFETCH(bool, withYear);
    storeGeneratedSales();
    const QStringList units = unreadableUnits + soldUnits;

    const auto ranking = ranked(units, period, withYear);
    QVERIFY(ranking);
    const auto overall = statistics::overallSum(m_scratch->db(), units, period);
    QVERIFY(overall);
    QCOMPARE(ranking->units.total, overall->total);
    QCOMPARE(ranking->units.skipped, overall->skipped);
    for (const RankedAmount& rank : ranking->units.ranks) {
        const auto sum = statistics::periodSum(m_scratch->db(), rank.name, period);
        // to the last bit: what the yearly or monthly total shows for the unit, whatever the rounding
        QVERIFY2(sum && rank.amount == *sum, qPrintable(rank.name));
    }
    // Every unit with sales in the period is ranked, largest first.
    int expectedCount = 0;
    for (const QString& unit : soldUnits) {
        if (statistics::moneyTextOrZero(*statistics::periodSum(m_scratch->db(), unit, period)) != u"0.00"_s)
            ++expectedCount;
    }
    QCOMPARE(ranking->units.ranks.size(), expectedCount);
    for (qsizetype i = 1; i < ranking->units.ranks.size(); ++i) {
        QVERIFY(qRound64(ranking->units.ranks.at(i - 1).amount * 100)
                >= qRound64(ranking->units.ranks.at(i).amount * 100));
    }
}

void TestChartFigures::medicineRankingAddsAcrossUnits_data()
{
    unitRankingAgreesWithPeriodSums_data();
}

void TestChartFigures::medicineRankingAddsAcrossUnits()
{
    QFETCH(SalePeriod, period);
    QFETCH(bool, withYear);
    storeGeneratedSales();

    // Worked out here from the stored texts, line by line.
    QMap<QString, double> expected;
    for (const QList<Sale>& sales : std::as_const(m_sales)) {
        for (const Sale& sale : sales) {
            if (inPeriod(sale, period))
                expected[sale.medicine] += store::NumValue(sale.amount);
        }
    }
    const auto ranking = ranked(unreadableUnits + soldUnits, period, withYear);
    QVERIFY(ranking);
    QCOMPARE(ranking->medicines.skipped, unreadableUnits);
    QStringList sold;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (statistics::moneyTextOrZero(it.value()) != u"0.00"_s)
            sold << it.key();
    }
    QCOMPARE(ranking->medicines.ranks.size(), sold.size());
    for (const RankedAmount& rank : ranking->medicines.ranks) {
        QVERIFY2(expected.contains(rank.name), qPrintable(rank.name));
        QCOMPARE(statistics::moneyTextOrZero(rank.amount), statistics::moneyTextOrZero(expected.value(rank.name)));
    }
    // The medicines make up the period's total.
    const auto overall = statistics::overallSum(m_scratch->db(), soldUnits, period);
    QCOMPARE(statistics::moneyTextOrZero(ranking->medicines.total), statistics::moneyTextOrZero(overall->total));
}

void TestChartFigures::rankingOrder_data()
{
    QTest::addColumn<QList<QStringList>>("amounts"); // the amounts of entries "a", "b", "c", … in turn
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("largest first") << QList<QStringList> { { u"1.00"_s }, { u"3.00"_s }, { u"2.00"_s } } << 20
                                   << QStringList { u"b"_s, u"c"_s, u"a"_s };
    QTest::newRow("the same amount written differently, by name")
        << QList<QStringList> { { u"12.5"_s }, { u"6.25"_s, u"6.25"_s }, { u"12.50"_s } } << 20
        << QStringList { u"a"_s, u"b"_s, u"c"_s };
    // 0.1 + 0.2 is a little more than 0.3 as a double: ranked by the double, b would come first.
    QTest::newRow("sums that differ below a fen, by name")
        << QList<QStringList> { { u"0.3"_s }, { u"0.1"_s, u"0.2"_s } } << 20 << QStringList { u"a"_s, u"b"_s };
    QTest::newRow("a fen apart") << QList<QStringList> { { u"0.30"_s }, { u"0.31"_s } } << 20
                                 << QStringList { u"b"_s, u"a"_s };
    QTest::newRow("nothing sold is not ranked")
        << QList<QStringList> { { u"abc"_s }, { u"1.00"_s, u"-1.00"_s }, { u"0.004"_s }, { u"0.01"_s } } << 20
        << QStringList { u"d"_s };
    QTest::newRow("a return ranks below the sales")
        << QList<QStringList> { { u"-5.00"_s }, { u"2.00"_s } } << 20 << QStringList { u"b"_s, u"a"_s };
    QTest::newRow("only the largest ones")
        << QList<QStringList> { { u"4"_s }, { u"1"_s }, { u"3"_s }, { u"2"_s }, { u"3.00"_s } } << 3
        << QStringList { u"a"_s, u"c"_s, u"e"_s };
}

void TestChartFigures::rankingOrder()
{
    QFETCH(QList<QStringList>, amounts);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    // The same amounts once as units, each with its own table, and once as medicines of one unit.
    QStringList units;
    QList<Sale> medicineSales;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const QString name = QString(QChar(char16_t(u'a' + i)));
        units << name;
        statisticstests::registerUnit(*m_scratch, name);
        QList<Sale> sales;
        for (const QString& amount : amounts.at(i)) {
            Sale s;
            s.amount = amount;
            s.medicine = name;
            sales << s;
        }
        statisticstests::storeSales(*m_scratch, name, sales);
        medicineSales << sales;
    }
    statisticstests::registerUnit(*m_scratch, u"z"_s);
    statisticstests::storeSales(*m_scratch, u"z"_s, medicineSales);

    const SalePeriod may { u" 2003"_s, u" 5"_s };
    const auto unitRanks = ranked(units, may, false, count);
    QVERIFY(unitRanks);
    QCOMPARE(namesOf(unitRanks->units.ranks), expected);
    const auto medicineRanks = ranked({ u"z"_s }, may, true, count);
    QVERIFY(medicineRanks);
    QCOMPARE(namesOf(medicineRanks->medicines.ranks), expected);
}

void TestChartFigures::firstRunBuildsTheIndexes_data()
{
    QTest::addColumn<int>("cancelAt"); // the table after which the user cancels; 0 for none
    QTest::newRow("built") << 0;
    QTest::newRow("cancelled after the first table") << 1;
}

void TestChartFigures::firstRunBuildsTheIndexes()
{
    QFETCH(int, cancelAt);
    testsupport::FakeProgressBar progress;
    progress.cancelAt = cancelAt;
    storeGeneratedSales(false);
    const SalePeriod year { u" 2003"_s, {} };
    const auto indexed = [this](const QString& table) {
        const QStringList indexes = m_scratch->indexNames();
        const bool dated = indexes.contains(store::saleDateIndexName(table));
        // a table has both or neither
        return dated == indexes.contains(store::saleSumsIndexName(table)) ? dated : std::optional<bool>();
    };

    const auto first = statistics::yearChart(m_scratch->db(), soldUnits, year, 20);
    QVERIFY(first);
    // then the chart reads each table for the year and the year before
    const QString building = u"正在建立统计索引……"_s;
    QCOMPARE(progress.labels, (QStringList { building, u"正在统计销售图表……"_s }));
    QCOMPARE(progress.totals, (QList<qint64> { soldUnits.size(), 2 * soldUnits.size() }));
    const QList<qint64> allSteps { 1, 2, 3 };
    const QList<qint64> chartSteps { 1, 2, 3, 4, 5, 6 };
    QCOMPARE(progress.steps, (cancelAt ? allSteps.mid(0, cancelAt) : allSteps) + chartSteps);
    for (qsizetype i = 0; i < soldUnits.size(); ++i)
        QCOMPARE(indexed(soldUnits.at(i)), std::optional(!cancelAt || i < cancelAt));

    // The next run builds what is left, and once all is built no run shows a progress bar.
    progress.cancelAt = 0;
    const auto overall = statistics::overallSum(m_scratch->db(), soldUnits, year);
    QVERIFY(overall);
    const auto next = statistics::yearChart(m_scratch->db(), soldUnits, year, 20);
    QVERIFY(next);
    QList<qint64> buildingRuns;
    for (qsizetype run = 0; run < progress.labels.size(); ++run) {
        if (progress.labels.at(run) == building)
            buildingRuns << progress.totals.at(run);
    }
    QCOMPARE(buildingRuns, (cancelAt ? QList<qint64> { 3, 2 } : QList<qint64> { 3 }));
    for (const QString& unit : soldUnits)
        QCOMPARE(indexed(unit), std::optional(true));
    // Worked out with some indexes or none, the figures are the same.
    QCOMPARE(statistics::moneyTextOrZero(first->ranked.units.total), statistics::moneyTextOrZero(overall->total));
    QCOMPARE(shown(first->ranked.units.ranks), shown(next->ranked.units.ranks));
    QCOMPARE(shown(first->ranked.medicines.ranks), shown(next->ranked.medicines.ranks));
}

void TestChartFigures::noUnits()
{
    QVERIFY(!statistics::yearChart(m_scratch->db(), {}, { u" 2003"_s, {} }, 20));
    QVERIFY(!statistics::rankings(m_scratch->db(), {}, { u" 2003"_s, {} }, 20));
}

void TestChartFigures::previousYear()
{
    QCOMPARE(statistics::previousYear(u" 2003"_s), u" 2002"_s);
    QCOMPARE(statistics::previousYear(u" 2000"_s), u" 1999"_s);
}

QTEST_MAIN(TestChartFigures)
#include "test_chart_figures.moc"
