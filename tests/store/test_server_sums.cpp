#include "platform/database.h"
#include "statistics/sales_sums.h"
#include "store/engine_sql.h"
#include "store/sale_date_index.h"
#include "store/sql_functions.h"
#include "support/query_plan.h"
#include "support/scratch_database.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString unit = u"仁和药店"_s;

/**
 * Lines whose sums differ by the order they are added in: 1 + 1e16 rounds to 1e16. The sale-sums index gives " 10"
 * before " 2", A's -1e16 before its 1e16 and before B.
 */
const QList<QStringList> lines { { u" 2"_s, u""_s, u"1e16"_s },    { u" 2"_s, u""_s, u"-1e16"_s },
                                 { u" 10"_s, u""_s, u"1"_s },      { u" 3"_s, u"A"_s, u"1e16"_s },
                                 { u" 3"_s, u"B"_s, u"1"_s },      { u" 3"_s, u"A"_s, u"-1e16"_s },
                                 { u" 3"_s, QString(), u"2.5"_s }, { QString(), u"A"_s, u"7"_s } };

void storeLines(platform::Database& db)
{
    QVERIFY(store::createTransactionTable(db, unit));
    for (const QStringList& line : lines) {
        QVERIFY(db.exec(u"INSERT INTO "_s + store::engineTable(db, unit)
                            + u" (\"交易年\", \"交易月\", \"交易药品名\", \"金额\") VALUES (' 2004', ?, ?, ?)"_s,
                        { line.at(0), line.at(1), line.at(2) }));
    }
}

/** The period's sum on a file holding the same lines: what the server's must be to the last bit. */
double fileSum(const statistics::SalePeriod& period)
{
    testsupport::ScratchDatabase file(true, testsupport::ScratchDatabase::Where::File);
    storeLines(file.db());
    return statistics::periodSum(file.db(), unit, period).value_or(-1.0);
}

QString oneText(platform::Database& db, const QString& sql)
{
    QSqlQuery query = db.prepare(sql);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

/** The sale-sums index as this version makes it: in byte order, with the amounts' values. */
bool indexAsMadeNow(platform::Database& db)
{
    const QString index = store::engineIndex(db, store::saleSumsIndexName(unit));
    return store::bytewiseIndexNames(db).contains(index)
        && oneText(db, u"SELECT pg_get_indexdef(to_regclass('%1'))"_s.arg(index)).contains(u"numvalue("_s);
}

} // namespace

/** How a server works out sums that are a file's to the last bit. */
class TestServerSums final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void earlierFunctionsAndIndexAreMadeAgain();
    void theIndexIsKeptWithoutASchema();
    void periodSumsReadTheIndexAlone_data();
    void periodSumsReadTheIndexAlone();
    void sortsAreByWholeOrdersOnly_data();
    void sortsAreByWholeOrdersOnly();

private:
    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
};

void TestServerSums::init()
{
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
    if (!m_scratch->onServer())
        QSKIP("a server's plans and functions; a file adds the rows as it visits them");
    storeLines(m_scratch->db());
}

void TestServerSums::cleanup()
{
    m_scratch.reset();
}

void TestServerSums::earlierFunctionsAndIndexAreMadeAgain()
{
    platform::Database& db = m_scratch->db();
    // as the version before made them: a body read at each use, and an index in the database's collation
    QVERIFY(db.execScript(uR"sql(
CREATE OR REPLACE FUNCTION numvalue(t text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL UNSAFE AS $body$
SELECT CASE WHEN t IS NULL THEN CAST(0 AS double precision)
            WHEN t ~ '^[0-9]{1,15}([.][0-9]{0,15})?$' THEN CAST(t AS double precision)
            ELSE numvalue_read(t) END
$body$)sql"_s));
    const QString index = store::engineIndex(db, store::saleSumsIndexName(unit));
    QVERIFY(db.exec(u"DROP INDEX "_s + index));
    QVERIFY(db.exec(u"CREATE INDEX %1 ON %2 (\"交易年\", \"交易月\", \"交易药品名\", \"金额\", \"stored order\")"_s.arg(
        index, store::engineTable(db, unit))));
    QCOMPARE(store::tablesLackingSaleIndexes(db, { unit }), QStringList { unit });

    const statistics::SalePeriod year { u" 2004"_s, {} };
    const auto sum = statistics::periodSum(db, unit, year);
    QVERIFY2(sum, qPrintable(db.lastError()));
    QVERIFY2(*sum == fileSum(year), qPrintable(QString::number(*sum, 'g', 17)));
    QCOMPARE(oneText(db, u"SELECT prosrc FROM pg_proc WHERE oid = to_regprocedure('numvalue(text)')"_s), QString());
    QVERIFY(indexAsMadeNow(db));
    QVERIFY(store::tablesLackingSaleIndexes(db, { unit }).isEmpty());
    const statistics::SalePeriod month { u" 2004"_s, u" 3"_s };
    QCOMPARE(statistics::periodSum(db, unit, month), std::optional(fileSum(month)));
}

void TestServerSums::theIndexIsKeptWithoutASchema()
{
    // The server's own upkeep and a restore of a dump work the index's values out with no schema to look names up in.
    platform::Database& db = m_scratch->db();
    QVERIFY(indexAsMadeNow(db));
    const QString schema = oneText(db, u"SELECT quote_ident(current_schema())"_s);
    const QString table = schema + u'.' + store::engineTable(db, unit);
    const QString path = oneText(db, u"SELECT current_setting('search_path')"_s);
    QVERIFY(db.exec(u"SET search_path = ''"_s));
    const bool analyzed = db.exec(u"ANALYZE "_s + table);
    const bool inserted = db.exec(u"INSERT INTO %1 (\"交易年\", \"金额\") VALUES (' 2005', ' 1 2元')"_s.arg(table));
    QVERIFY(db.exec(u"SET search_path = "_s + path));
    QVERIFY2(analyzed && inserted, qPrintable(db.lastError()));
    QCOMPARE(statistics::periodSum(db, unit, { u" 2005"_s, {} }), std::optional(12.0));
}

void TestServerSums::periodSumsReadTheIndexAlone_data()
{
    QTest::addColumn<int>("span");
    QTest::newRow("a year") << int(store::SalesSpan::Year);
    QTest::newRow("a month") << int(store::SalesSpan::Month);
}

void TestServerSums::periodSumsReadTheIndexAlone()
{
    QFETCH(int, span);
    platform::Database& db = m_scratch->db();
    const auto salesSpan = store::SalesSpan(span);
    const QString plan = testsupport::queryPlan(db, store::salesSumQuery(db, store::engineTable(db, unit), salesSpan),
                                                { u" 2004"_s, u" 3"_s });
    QVERIFY2(plan.contains(u"Index Only Scan using \"%1\""_s.arg(store::saleSumsIndexName(unit))), qPrintable(plan));
    QVERIFY2(!plan.contains(u"Sort"_s), qPrintable(plan));
}

void TestServerSums::sortsAreByWholeOrdersOnly_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("grouped"); // "months" for monthSumsQuery()
    const QList<std::tuple<const char*, store::SalesSpan, QString>> queries {
        { "the year", store::SalesSpan::Year, {} },
        { "the whole table", store::SalesSpan::Whole, {} },
        { "the months", store::SalesSpan::Month, u"months"_s },
        { "the medicines of the year", store::SalesSpan::Year, u"交易药品名"_s },
        { "the medicines of a month", store::SalesSpan::Month, u"交易药品名"_s },
        { "the months as groups", store::SalesSpan::Year, u"交易月"_s },
    };
    const QList<std::pair<const char*, QString>> settings {
        { "as planned", QString() },
        { "groups by sorting", u"enable_hashagg = off"_s },
        { "no index", u"enable_indexscan = off;enable_indexonlyscan = off;enable_bitmapscan = off"_s },
        { "no index, groups by sorting",
          u"enable_indexscan = off;enable_indexonlyscan = off;enable_bitmapscan = off;enable_hashagg = off"_s },
        { "sorts avoided", u"enable_sort = off;enable_incremental_sort = off"_s },
    };
    for (const auto& [name, span, grouped] : queries) {
        for (const auto& [named, changed] : settings)
            QTest::addRow("%s, %s", name, named) << changed << int(span) << grouped;
    }
}

void TestServerSums::sortsAreByWholeOrdersOnly()
{
    // A sort by fewer keys than the stored order would mix the order of the rows it finds equal: whatever the plan,
    // each sort the server makes ends with it, so that every sum adds its rows in one order.
    QFETCH(QString, settings);
    QFETCH(int, span);
    QFETCH(QString, grouped);
    platform::Database& db = m_scratch->db();
    const QString table = store::engineTable(db, unit);
    const QString query = grouped == u"months"_s ? store::monthSumsQuery(db, table, store::SalesSpan(span))
                                                 : store::salesSumQuery(db, table, store::SalesSpan(span), grouped);
    const QStringList changed = settings.split(u';', Qt::SkipEmptyParts);
    for (const QString& setting : changed)
        QVERIFY(db.exec(u"SET "_s + setting));
    const QString plan = testsupport::queryPlan(db, query, { u" 3"_s, u" 2004"_s });
    for (const QString& setting : changed)
        QVERIFY(db.exec(u"RESET "_s + setting.section(u' ', 0, 0)));
    QVERIFY2(!plan.isEmpty(), qPrintable(db.lastError()));
    static const QRegularExpression sortKey(u"Sort Key: (.*)$"_s, QRegularExpression::MultilineOption);
    for (auto match = sortKey.globalMatch(plan); match.hasNext();)
        QVERIFY2(match.next().captured(1).endsWith(u"\"stored order\""_s), qPrintable(plan));
}

QTEST_GUILESS_MAIN(TestServerSums)
#include "test_server_sums.moc"
