/*
 * Shows a year's monthly sales beside the year before's, with two horizontal rankings of units and
 * medicines for a chosen period. opened() reads the units and shows the year its box is set to.
 * Choosing a year rebuilds all three charts through yearChart; choosing a month, or the whole
 * year, redraws only the rankings through rankings. m_ranked and m_shown hold what is on screen:
 * export and print build their rows from them, and a stopped read sets the boxes back to m_ranked.
 * Each draw builds a new QChart, puts it on its view and deletes the one it replaces.
 */
#include "statistics/sales_chart_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table_output.h"
#include "platform/table_rows.h"
#include "statistics/chart_table.h"
#include "statistics/manager_log.h"
#include "statistics/money_text.h"
#include "statistics/period_choice.h"
#include "statistics/registers.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace statistics {

namespace {

const QString wholeYear = u"全年"_s;
// The pixel size of the ranking labels, small enough for many ranks to stand one above another.
constexpr int rankLabelPixels = 11;
const QString chartWindowTitle = u"销售图表"_s;

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QValueAxis* amountAxis(double largest)
{
    auto* axis = new QValueAxis;
    // 5% headroom above the tallest bar, so 1000 becomes 1050 before applyNiceNumbers widens it.
    // With nothing above zero, the range 0 to 1 keeps the axis from collapsing.
    axis->setRange(0.0, largest > 0.0 ? largest * 1.05 : 1.0);
    axis->applyNiceNumbers();
    // Whole yuan, unless the ticks fall closer than that: a year of a few yuan, or of none, would show its labels
    // rounded to the same figure twice.
    const double step = (axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1);
    // The tolerance grows with the step to absorb floating error. For example, 0 to 1200 over 5
    // ticks steps by 300 and shows "%.0f", while 0 to 2 steps by 0.5 and shows "%.2f".
    const bool wholeSteps = std::abs(step - std::round(step)) <= 1e-9 * std::max(step, 1.0);
    axis->setLabelFormat(wholeSteps ? u"%.0f"_s : u"%.2f"_s);
    return axis;
}

QList<double> listOf(const std::array<double, 12>& months)
{
    return QList<double>(months.cbegin(), months.cend());
}

} // namespace

SalesChartWindow::SalesChartWindow(platform::Database& database)
    : StatisticsWindow(u"salesChart"_s, chartWindowTitle, 17400, 12000), m_database(database)
{
    addHeading(chartWindowTitle, 6300, 120, 4800, 480);
    addLabel({}, u"年份:"_s, 240, 690, 720, 300);
    m_years = addChoiceBox(u"Combo1"_s, 960, 660, 1440, 330);
    addLabel({}, u"排名:"_s, 2640, 690, 720, 300);
    m_months = addChoiceBox(u"Combo2"_s, 3360, 660, 1200, 330);
    m_figure = addLabel(u"Label1"_s, {}, 4800, 690, 7500, 300);
    connect(addButton(u"exportButton"_s, u"导出"_s, 12480, 600, 1080, 420), &QPushButton::clicked, this,
            &SalesChartWindow::exportFigures);
    connect(addButton(u"printButton"_s, u"打印"_s, 13680, 600, 1080, 420), &QPushButton::clicked, this,
            &SalesChartWindow::printFigures);
    addReturnButton(u"Command1"_s, u"返  回"_s, 15900, 600, 1200, 420);

    const auto view = [this](const QString& name, int left, int top, int width, int height) {
        auto* chartView = new QChartView(newChart({}), this);
        chartView->setObjectName(name);
        chartView->setRenderHint(QPainter::Antialiasing);
        chartView->setGeometry(QRect(left, top, width, height));
        return chartView;
    };
    const int width = this->width();
    const int top = 70;
    // The month chart takes two fifths of the height below the controls, and the rankings share
    // the rest side by side.
    const int monthHeight = (height() - top) * 2 / 5;
    const int rankingTop = top + monthHeight;
    const int rankingHeight = height() - rankingTop;
    m_monthView = view(u"monthChart"_s, 0, top, width, monthHeight);
    m_unitView = view(u"unitChart"_s, 0, rankingTop, width / 2, rankingHeight);
    // width - width / 2 lets the medicine chart take the odd pixel: a width of 1161 gives 580 and
    // 581.
    m_medicineView = view(u"medicineChart"_s, width / 2, rankingTop, width - width / 2, rankingHeight);

    // Item 0 is the whole year; rankedPeriod and showShownPeriod rely on that index.
    m_months->addItem(wholeYear);
    m_months->addItems(monthItems());
    // the chart of a year holds the rankings of the period chosen in it
    connect(m_years, &QComboBox::activated, this, &SalesChartWindow::showYear);
    // A month choice keeps the monthly charts and re-ranks only.
    connect(m_months, &QComboBox::activated, this, &SalesChartWindow::showRankings);
}

void SalesChartWindow::opened()
{
    logForManagers(u"进入销售图表页面。"_s, u"进入销售图表页面。"_s);
    // A failed read counts as no units, and the window closes.
    m_units = unitNames(m_database).value_or(QStringList());
    if (m_units.isEmpty()) {
        platform::inform(u"目前没有交易单位！"_s);
        finish();
        return;
    }
    m_years->addItems(yearItems(platform::clock().today().year()));
    m_years->setCurrentIndex(m_years->count() - 1);
    m_months->setCurrentIndex(0);
    // stopped before it showed anything: the chart closes as it would have opened
    if (!showYear())
        finish();
}

void SalesChartWindow::leaving()
{
    logForManagers(u"退出销售图表页面。"_s, u"退出销售图表页面。"_s);
}

QString SalesChartWindow::yearText() const
{
    // chosenPeriod turns the box text into the year text that the reads and titles take.
    return chosenPeriod(PeriodKind::Year, m_years->currentText(), {}).year;
}

SalePeriod SalesChartWindow::rankedPeriod() const
{
    // The whole year ranks with an empty month, which is the form yearChart and rankings take.
    if (m_months->currentText() == wholeYear)
        return { yearText(), {} };
    return chosenPeriod(PeriodKind::Month, m_years->currentText(), m_months->currentText());
}

bool SalesChartWindow::showYear()
{
    const SalePeriod period = rankedPeriod();
    bool stopped = false;
    auto chart = yearChart(m_database, m_units, period, rankedCount, &stopped);
    // A stopped read changes nothing shown. The boxes go back to match the charts, and false lets
    // opened() close the window.
    if (stopped) {
        showShownPeriod();
        return false;
    }
    m_ranked = period;
    // Without figures (no readable sums), the charts are drawn empty rather than left on an
    // earlier period.
    m_shown = std::move(chart).value_or(YearChart {});
    drawMonths();
    drawRankings();
    return true;
}

void SalesChartWindow::showRankings()
{
    const SalePeriod period = rankedPeriod();
    bool stopped = false;
    auto ranks = rankings(m_database, m_units, period, rankedCount, &stopped);
    if (stopped) {
        showShownPeriod();
        return;
    }
    m_ranked = period;
    // The monthly totals in m_shown stay; only the rankings are replaced.
    m_shown.ranked = std::move(ranks).value_or(Rankings {});
    drawRankings();
}

void SalesChartWindow::showShownPeriod()
{
    m_years->setCurrentIndex(m_years->findText(m_ranked.year + u"年"_s));
    // An empty month is the whole year at index 0.
    m_months->setCurrentIndex(m_ranked.month.isEmpty() ? 0 : m_months->findText(m_ranked.month + u"月"_s));
}

void SalesChartWindow::drawMonths()
{
    const QString year = m_ranked.year;
    const QString before = previousYear(year);
    QChart* chart = newChart(monthsTitle(year));
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << u"%1月"_s.arg(m);
    auto* series = new QBarSeries;
    double largest = 0.0;
    // The year before comes first, so its bar stands to the left of each month, in the same order
    // as chartRows.
    for (const auto& [figures, name] :
         { std::pair { m_shown.monthsBefore, yearName(before) }, std::pair { m_shown.months, yearName(year) } }) {
        auto* set = new QBarSet(name);
        const QList<double> amounts = listOf(figures.months);
        set->append(amounts);
        for (double amount : amounts)
            largest = std::max(largest, amount);
        QStringList names;
        for (const QString& month : months)
            names << name + month;
        connectHover(set, names, amounts);
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(months);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    QValueAxis* amounts = amountAxis(largest);
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    chart->legend()->setAlignment(Qt::AlignRight);
    QChart* old = m_monthView->chart();
    m_monthView->setChart(chart);
    // setChart releases the old chart without deleting it, so it is deleted here once the view
    // holds the new one.
    delete old;
}

void SalesChartWindow::drawRankings()
{
    const auto show = [this](QChartView* view, const QString& title, const Ranking& ranking) {
        QChart* chart = newChart(title);
        chart->legend()->hide();
        auto* series = new QHorizontalBarSeries;
        auto* set = new QBarSet(title);
        QStringList categories;
        QStringList names;
        QList<double> amounts;
        double largest = 0.0;
        // The chart draws its first category at the bottom: the first rank is added last.
        for (auto it = ranking.ranks.crbegin(); it != ranking.ranks.crend(); ++it) {
            const QString amount = moneyTextOrZero(it->amount);
            // The label shows the amount beside the name, so a ranking reads without hovering.
            categories << u"%1  %2"_s.arg(it->name, amount);
            names << it->name;
            amounts << it->amount;
            largest = std::max(largest, it->amount);
        }
        set->append(amounts);
        connectHover(set, names, amounts);
        series->append(set);
        // Bars fill 70% of their category, leaving a gap between ranks.
        series->setBarWidth(0.7);
        chart->addSeries(series);
        auto* axis = new QBarCategoryAxis;
        axis->append(categories);
        // A bar's name and amount are what the ranking is read by: they take the room they need from the bars, in a
        // size that lets twenty of them stand one above the other, none hidden by the next.
        axis->setTruncateLabels(false);
        QFont labels = axis->labelsFont();
        labels.setPixelSize(rankLabelPixels);
        axis->setLabelsFont(labels);
        chart->addAxis(axis, Qt::AlignLeft);
        series->attachAxis(axis);
        QValueAxis* values = amountAxis(largest);
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(values);
        QChart* old = view->chart();
        view->setChart(chart);
        delete old;
    };
    const Ranking& units = m_shown.ranked.units;
    // Only the unit chart carries a total in its title; the medicines' total is not shown.
    show(m_unitView, unitsTitle(m_ranked) + u"(合计 %1元)"_s.arg(moneyTextOrZero(units.total)), units);
    show(m_medicineView, medicinesTitle(m_ranked), m_shown.ranked.medicines);

    // The label changes only when units were skipped; otherwise it keeps its earlier text.
    if (const QString message = skippedUnitsMessage(units.skipped); !message.isEmpty())
        m_figure->setText(message);
}

void SalesChartWindow::exportFigures()
{
    // The rows follow what is drawn, m_shown and m_ranked, rather than the boxes' current texts.
    platform::ListRows rows(chartHeadings(), chartRows(m_shown, m_ranked));
    platform::exportTable(rows, chartWindowTitle);
}

void SalesChartWindow::printFigures()
{
    platform::ListRows rows(chartHeadings(), chartRows(m_shown, m_ranked));
    const platform::TableHeading heading {
        chartWindowTitle, u"年份:%1  排名:%2"_s.arg(yearName(m_ranked.year), m_months->currentText().trimmed()), {}
    };
    platform::printTable(rows, heading);
}

void SalesChartWindow::connectHover(QBarSet* set, const QStringList& names, const QList<double>& amounts)
{
    // names and amounts are copied into the handler, so each set keeps its own, and `this` as
    // context drops the connection with the window.
    connect(set, &QBarSet::hovered, this, [this, names, amounts](bool entered, int index) {
        // Leaving a bar, or an index outside the amounts, hides the tip; the label keeps the last
        // figure.
        if (!entered || index < 0 || index >= amounts.size()) {
            QToolTip::hideText();
            return;
        }
        const QString text = u"%1: %2元"_s.arg(names.at(index), moneyTextOrZero(amounts.at(index)));
        m_figure->setText(text);
        QToolTip::showText(QCursor::pos(), text, this);
    });
}

} // namespace statistics
