/*
 * Drives the sales chart window through a window fixture over a scratch database that each test
 * starts fresh with two registered units and a few sales in 2003 and 2004. A test opens the
 * window, picks a year in Combo1 and a period in Combo2, and reads back what the three chart views
 * draw, along with the hover label, the exported file, the printed page and the logged lines. A
 * fake progress bar records labels, totals and steps, and can cancel at a chosen step. The helpers
 * read bar sets, category names and axis labels from a chart view, and return empty lists when a
 * view or axis is missing.
 */
#include "platform/picture_text.h"
#include "sales_fixture.h"
#include "statistics/sales_chart_window.h"
#include "support/fake_progress_bar.h"
#include "support/window_fixture.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

using namespace Qt::Literals::StringLiterals;
using statisticstests::Sale;

namespace {

// Keeps every text as given, so the year and month carry the leading space the stored tables use.
Sale sale(const QString& year, const QString& month, const QString& medicine, const QString& amount)
{
    Sale s;
    s.year = year;
    s.month = month;
    s.medicine = medicine;
    s.amount = amount;
    return s;
}

QList<QBarSet*> barSets(QChartView* view)
{
    const QList<QAbstractSeries*> series = view ? view->chart()->series() : QList<QAbstractSeries*>();
    // Covers both the vertical month chart and the horizontal ranking charts, which are both bar
    // series.
    auto* bars = series.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(series.first());
    return bars ? bars->barSets() : QList<QBarSet*>();
}

/** The bar names of a ranking from the first rank on; the chart draws them from the bottom up. */
QStringList rankNames(QChartView* view)
{
    QStringList names;
    const QList<QAbstractAxis*> axes = view ? view->chart()->axes(Qt::Vertical) : QList<QAbstractAxis*>();
    // Axis categories run from the bottom bar up, so prepending puts the top bar, the first rank,
    // first; for example, categories {康泰药房, 仁和诊所} give {仁和诊所, 康泰药房}.
    if (auto* categories = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first())) {
        for (const QString& category : categories->categories())
            names.prepend(category);
    }
    return names;
}

/** The labels of a chart's amount axis, as it draws them at its ticks. */
QStringList amountLabels(QChartView* view)
{
    QStringList labels;
    for (QAbstractAxis* found : view ? view->chart()->axes() : QList<QAbstractAxis*>()) {
        if (auto* axis = qobject_cast<QValueAxis*>(found)) {
            // Rebuilds the tick labels the way a value axis spaces them, evenly over tickCount - 1
            // intervals; for example, min 0, max 120 and five ticks give a step of 30 and labels
            // at 0, 30, 60, 90 and 120 in the axis's printf format.
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            for (int tick = 0; tick < axis->tickCount(); ++tick)
                labels << QString::asprintf(qPrintable(axis->labelFormat()), axis->min() + tick * step);
        }
    }
    return labels;
}

} // namespace

class TestSalesChartWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheYearAndItsRanks();
    void rankingFollowsTheChosenPeriod();
    void exportsAndPrintsTheFiguresShown();
    void stoppingKeepsTheFiguresShown_data();
    void stoppingKeepsTheFiguresShown();
    void stoppedAtOpening();
    void amountLabelsDiffer_data();
    void amountLabelsDiffer();
    void withoutUnits();

private:
    // May return null, which every helper above accepts.
    QChartView* view(const QString& name) const { return m_f->control<QChartView>(name); }

    std::unique_ptr<testsupport::WindowFixture> m_f;
};

void TestSalesChartWindow::init()
{
    m_f = std::make_unique<testsupport::WindowFixture>();
    statisticstests::registerUnit(m_f->scratch(), u"仁和诊所"_s);
    statisticstests::registerUnit(m_f->scratch(), u"康泰药房"_s);
    // 仁和诊所 has 12.50 and 100.00 in 2004 and 3.00 in 2003; 康泰药房 has 0.35 in May 2004 only, so 2004
    // is the year shown on opening.
    statisticstests::storeSales(m_f->scratch(), u"仁和诊所"_s,
                                { sale(u" 2004"_s, u" 5"_s, u"阿莫西林"_s, u"12.5"_s),
                                  sale(u" 2004"_s, u" 6"_s, u"板蓝根"_s, u"100.00"_s),
                                  sale(u" 2003"_s, u" 5"_s, u"阿莫西林"_s, u"3.00"_s) });
    statisticstests::storeSales(
        m_f->scratch(), u"康泰药房"_s,
        { sale(u" 2004"_s, u" 5"_s, u"板蓝根"_s, u"0.25"_s), sale(u" 2004"_s, u" 5"_s, u"阿莫西林"_s, u"0.1"_s) });
}

void TestSalesChartWindow::cleanup()
{
    QString problem;
    // Reads the problem before releasing the fixture, and releases it before QVERIFY2, which
    // returns early on failure.
    const bool done = m_f->finish(&problem);
    m_f.reset();
    QVERIFY2(done, qPrintable(problem));
}

void TestSalesChartWindow::showsTheYearAndItsRanks()
{
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    QCOMPARE(m_f->window()->objectName(), u"salesChart"_s);
    QCOMPARE(m_f->text(u"Combo1"_s), u" 2004年"_s);
    QCOMPARE(m_f->text(u"Combo2"_s), u"全年"_s);

    const QList<QBarSet*> months = barSets(view(u"monthChart"_s));
    QCOMPARE(months.size(), 2);
    QCOMPARE(months.at(0)->label(), u"2003年"_s);
    QCOMPARE(months.at(1)->label(), u"2004年"_s);
    // Bars hold months 1 to 12 from index 0, so index 4 is May.
    QCOMPARE(months.at(0)->at(4), 3.0);
    QCOMPARE(months.at(1)->at(4), 12.5 + (0.25 + 0.1)); // added unit by unit
    QCOMPARE(months.at(1)->at(5), 100.0);
    QCOMPARE(months.at(1)->at(6), 0.0);

    // Emits the hover signal the chart would send for May of 2004.
    emit months.at(1)->hovered(true, 4);
    QCOMPARE(m_f->text(u"Label1"_s), u"2004年5月: 12.85元"_s);

    // For the whole year, 仁和诊所 has 12.5 + 100 = 112.50 and 板蓝根 has 100 + 0.25 = 100.25; amounts
    // under a yuan are written without a leading zero, as in .35.
    QCOMPARE(rankNames(view(u"unitChart"_s)), (QStringList { u"仁和诊所  112.50"_s, u"康泰药房  .35"_s }));
    QCOMPARE(rankNames(view(u"medicineChart"_s)), (QStringList { u"板蓝根  100.25"_s, u"阿莫西林  12.60"_s }));
    const QList<QBarSet*> units = barSets(view(u"unitChart"_s));
    QCOMPARE(units.size(), 1);
    // the first rank is the last bar
    emit units.at(0)->hovered(true, 1);
    QCOMPARE(m_f->text(u"Label1"_s), u"仁和诊所: 112.50元"_s);

    m_f->pressEscape();
    QTRY_VERIFY(!m_f->isOpen());
    // Opening and closing each log one line, in that order.
    QCOMPARE(m_f->logged(), (QStringList { u"系统管理员进入销售图表页面。"_s, u"系统管理员退出销售图表页面。"_s }));
}

void TestSalesChartWindow::rankingFollowsTheChosenPeriod()
{
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    // Only May 2004 counts now, so 阿莫西林 (12.5 + 0.1) outranks 板蓝根, whose 100.00 was sold in June.
    m_f->choose(u"Combo2"_s, u" 5月"_s);
    QCOMPARE(rankNames(view(u"unitChart"_s)), (QStringList { u"仁和诊所  12.50"_s, u"康泰药房  .35"_s }));
    QCOMPARE(rankNames(view(u"medicineChart"_s)), (QStringList { u"阿莫西林  12.60"_s, u"板蓝根  .25"_s }));

    m_f->choose(u"Combo1"_s, u" 2003年"_s);
    // The first month set is the year before the chosen one.
    QCOMPARE(barSets(view(u"monthChart"_s)).at(0)->label(), u"2002年"_s);
    QCOMPARE(rankNames(view(u"unitChart"_s)), QStringList { u"仁和诊所  3.00"_s });
    // Nothing was sold in June 2003, and units with nothing sold are not ranked at all.
    m_f->choose(u"Combo2"_s, u" 6月"_s);
    QCOMPARE(rankNames(view(u"unitChart"_s)), QStringList());
}

void TestSalesChartWindow::exportsAndPrintsTheFiguresShown()
{
    testsupport::FakeProgressBar progress;
    testsupport::FakePageSink sink;
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    m_f->choose(u"Combo2"_s, u" 5月"_s);

    // The file starts with a UTF-8 byte order mark and ends each line with CRLF.
    QByteArray expected = "\xEF\xBB\xBF"
                          "图表,名次,名称,金额(元)\r\n";
    const QMap<QString, QByteArray> sold { { u"2003年5月"_s, "3.00" },
                                           { u"2004年5月"_s, "12.85" },
                                           { u"2004年6月"_s, "100.00" } };
    // Month rows go month by month, with the year before first within each month, and every row is
    // titled with the chosen year; 24 month rows, 3 unit rows and 2 medicine rows make the 29 the
    // message reports, so the header row is not counted.
    for (int m = 1; m <= 12; ++m) {
        for (const QString& year : { u"2003年"_s, u"2004年"_s }) {
            const QString month = year + u"%1月"_s.arg(m);
            expected += "2004年各月销售额(元),," + month.toUtf8() + ',' + sold.value(month, "0.00") + "\r\n";
        }
    }
    // Only the unit ranking ends with an unranked total row.
    expected += "2004年5月销售额最大的单位,1,仁和诊所,12.50\r\n"
                "2004年5月销售额最大的单位,2,康泰药房,.35\r\n"
                "2004年5月销售额最大的单位,,合计,12.85\r\n"
                "2004年5月销售额最大的药品,1,阿莫西林,12.60\r\n"
                "2004年5月销售额最大的药品,2,板蓝根,.25\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"图表.csv"_s);
    m_f->dialogs().expectSaveFile(path);
    m_f->dialogs().expect(u"已导出 29 行到文件：\n%1"_s.arg(QDir::toNativeSeparators(path)));
    m_f->click(u"exportButton"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);

    // Printing only checks that these texts appear somewhere on the single page of the single job.
    m_f->click(u"printButton"_s);
    QCOMPARE(sink.jobs, QStringList { u"销售图表"_s });
    QCOMPARE(sink.pages.size(), 1);
    QStringList printed;
    for (const auto& drawn : platform::textsOf(sink.pages.first()))
        printed << drawn.text;
    for (const QString& text :
         { u"年份:2004年  排名:5月"_s, u"2004年6月"_s, u"100.00"_s, u"康泰药房"_s, u"合计"_s, u"12.85"_s, u"板蓝根"_s })
        QVERIFY2(printed.contains(text), qPrintable(text));
}

void TestSalesChartWindow::stoppingKeepsTheFiguresShown_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<qint64>("reads"); // of the units' tables
    // Another year rereads each unit's table for the year and the year before (2 × 2); another
    // month reads each unit once.
    QTest::newRow("another year") << u"Combo1"_s << u" 2003年"_s << qint64(4);
    QTest::newRow("another month") << u"Combo2"_s << u" 5月"_s << qint64(2);
}

void TestSalesChartWindow::stoppingKeepsTheFiguresShown()
{
    QFETCH(QString, box);
    QFETCH(QString, choice);
    QFETCH(qint64, reads);
    testsupport::FakeProgressBar progress;
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    const QStringList shownUnits = rankNames(view(u"unitChart"_s));
    progress.labels.clear();
    progress.totals.clear();
    // Counts from the steps that opening already used, so the cancel comes after the first table
    // of the new run.
    progress.cancelAt = int(progress.steps.size()) + 1; // after the first table
    m_f->choose(box, choice);

    QCOMPARE(progress.labels, QStringList { u"正在统计销售图表……"_s });
    QCOMPARE(progress.totals, QList<qint64> { reads });
    // A cancelled choice restores both combo boxes and leaves every chart as it was.
    QCOMPARE(m_f->text(u"Combo1"_s), u" 2004年"_s);
    QCOMPARE(m_f->text(u"Combo2"_s), u"全年"_s);
    QCOMPARE(barSets(view(u"monthChart"_s)).at(1)->label(), u"2004年"_s);
    QCOMPARE(rankNames(view(u"unitChart"_s)), shownUnits);

    progress.cancelAt = 0;
    // The same choice goes through once nothing cancels it.
    m_f->choose(box, choice);
    QCOMPARE(m_f->text(box), choice);
    QVERIFY(rankNames(view(u"unitChart"_s)) != shownUnits);
}

void TestSalesChartWindow::stoppedAtOpening()
{
    testsupport::FakeProgressBar progress;
    // Cancelling the first count closes the window instead of showing empty charts.
    progress.cancelAt = 1;
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    QTRY_VERIFY(!m_f->isOpen());
}

void TestSalesChartWindow::amountLabelsDiffer_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("sold"); // an amount sold that year, if any
    QTest::addColumn<bool>("wholeYuan");
    QTest::newRow("no sales that year nor the year before") << u" 2000年"_s << QString() << false;
    QTest::newRow("under a yuan") << u" 2001年"_s << u"0.4"_s << false;
    // Amounts over a hundred yuan get whole-yuan axis labels; empty or small charts keep decimals.
    QTest::newRow("over a hundred yuan") << u" 2004年"_s << QString() << true;
}

void TestSalesChartWindow::amountLabelsDiffer()
{
    QFETCH(QString, year);
    QFETCH(QString, sold);
    QFETCH(bool, wholeYuan);
    if (!sold.isEmpty())
        statisticstests::storeSales(m_f->scratch(), u"康泰药房"_s,
                                    { sale(year.chopped(1), u" 7"_s, u"板蓝根"_s, sold) });
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    m_f->choose(u"Combo1"_s, year);
    for (const QString& chart : { u"monthChart"_s, u"unitChart"_s, u"medicineChart"_s }) {
        const QStringList labels = amountLabels(view(chart));
        const QString shown = chart + u": "_s + labels.join(u' ');
        QVERIFY2(labels.size() > 1, qPrintable(shown));
        // Repeated labels, such as several zeros in whole-yuan format on a small axis, fail this
        // check.
        QVERIFY2(QSet<QString>(labels.cbegin(), labels.cend()).size() == labels.size(), qPrintable(shown));
        QVERIFY2(labels.filter(u"."_s).isEmpty() == wholeYuan, qPrintable(shown));
    }
}

void TestSalesChartWindow::withoutUnits()
{
    // With the register empty, the window shows its message and closes.
    QVERIFY(m_f->scratch().db().exec(u"DELETE FROM \"单位\""_s));
    m_f->dialogs().expect(u"目前没有交易单位！"_s);
    m_f->open(new statistics::SalesChartWindow(m_f->scratch().db()));
    QTRY_VERIFY(!m_f->isOpen());
}

QTEST_MAIN(TestSalesChartWindow)
#include "test_sales_chart_window.moc"
