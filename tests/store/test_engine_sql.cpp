#include "platform/database.h"
#include "statistics/sales_sums.h"
#include "store/bound_recordset.h"
#include "store/engine_sql.h"
#include "store/numbers.h"
#include "store/sale_date_index.h"
#include "store/sql_dialect.h"
#include "store/sql_functions.h"
#include "store/statements.h"
#include "support/query_plan.h"
#include "support/scratch_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstring>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

double numValueInDatabase(platform::Database& db, const QString& text)
{
    QSqlQuery query = db.prepare(u"SELECT numvalue(?)"_s);
    query.addBindValue(text);
    if (!query.exec() || !query.next()) {
        qWarning("numvalue failed: %s", qPrintable(db.lastError()));
        return -1.0;
    }
    return query.value(0).toDouble();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/** Texts of an amount column that take every way numvalue() reads, each in a row of a table 账 (名, 金额). */
QList<QStringList> oddAmountRows()
{
    const QStringList texts { u"0.1"_s,    u"0.2"_s,   u" 0.3元"_s, u"1e16"_s,    u"1"_s,       u"-1e16"_s,
                              u"12.345"_s, u"abc"_s,   u""_s,       u"3.14159"_s, u"2.5e-3x"_s, u"1 0 0"_s,
                              u"0.07"_s,   u"99.99"_s, u"1e-310"_s, u"-0"_s,      u"7."_s,      u".7"_s };
    QList<QStringList> rows;
    for (const QString& text : texts)
        rows << QStringList { u"x"_s, text };
    return rows;
}

/** NumValue added up over the rows in their order, as the database adds them. */
double expectedSum(const QList<QStringList>& rows)
{
    double sum = 0.0;
    for (const QStringList& row : rows)
        sum += store::NumValue(row.at(1));
    return sum;
}

/** The sum of numvalue(金额) over table 账 as the database works it out; NaN when it fails. */
double sumInDatabase(platform::Database& db)
{
    QSqlQuery query = db.prepare(u"SELECT "_s + store::numValueTotal(db, u"t.\"金额\""_s) + u" FROM "_s
                                 + store::engineTable(db, u"账"_s) + u" AS t"_s);
    if (!query.exec() || !query.next()) {
        qWarning("the sum failed: %s", qPrintable(query.lastError().text()));
        return std::numeric_limits<double>::quiet_NaN();
    }
    return query.value(0).toDouble();
}

// A name of 50 characters, 150 bytes in UTF-8: far over what a server keeps of an identifier.
QString longName(const QString& start, QChar fill, QChar last)
{
    return start + QString(49 - start.size(), fill) + last;
}

} // namespace

/** What differs between the engines gives the same results on both; each run covers the engine it is on. */
class TestEngineSql final : public QObject
{
    Q_OBJECT

private slots:
    void numValueInsideTheDatabase_data();
    void numValueInsideTheDatabase();
    void sumOfOddTextsMatchesBitForBit();
    void sumInAScanSharedByWorkers();
    void sumsAddInTheFilesOrder_data();
    void sumsAddInTheFilesOrder();
    void comparisonsFoldOnlyLatinLetters_data();
    void comparisonsFoldOnlyLatinLetters();
    void lookupsUseTheirIndex();
    void longNamesKeepTablesOfTheirOwn();
    void namesThatFitAreKeptAsTheyAre();
    void storedOrderSurvivesRemovals();
    void commitAfterAFailedStatementTellsWhatIsStored();
};

void TestEngineSql::numValueInsideTheDatabase_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << u"1234.50"_s;
    QTest::newRow("blanks and a currency sign") << u"  12.50元"_s;
    QTest::newRow("blanks inside") << u" 1 2\t3\n.5"_s;
    QTest::newRow("carriage return ends") << u"1\r2"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("letter first") << u"abc12"_s;
    QTest::newRow("negative zero") << u"-0.0"_s;
    QTest::newRow("signs") << u"+.5e+2"_s;
    QTest::newRow("two signs") << u"--5"_s;
    QTest::newRow("point alone") << u"."_s;
    QTest::newRow("trailing point") << u"5."_s;
    QTest::newRow("exponent without digits") << u"1e+"_s;
    QTest::newRow("exponent") << u"1.5E-3kg"_s;
    QTest::newRow("huge exponent") << u"1e99999999999"_s;
    QTest::newRow("too large") << u"1e400"_s;
    QTest::newRow("too large negative") << u"-17976931348623159e292"_s;
    QTest::newRow("largest") << u"1.7976931348623157e308"_s;
    QTest::newRow("too small") << u"1e-400"_s;
    QTest::newRow("subnormal") << u"1e-310"_s;
    QTest::newRow("many digits") << u"123456789012345678901234567890.123456789"_s;
    QTest::newRow("halfway rounding") << u"9007199254740993"_s;
    QTest::newRow("sixteen plain digits") << u"0.1000000000000000055511151231257827"_s;
    QTest::newRow("full-width digits") << u"１２"_s;
    QTest::newRow("leading zeros") << u"000000000000000000000001.25"_s;
    // the plain decimals read directly are those of up to 15 characters
    QTest::newRow("fifteen characters") << u"123456789012.34"_s;
    QTest::newRow("sixteen characters") << u"1234567890123.45"_s;
    QTest::newRow("fifteen digits") << u"987654321098765"_s;
}

void TestEngineSql::numValueInsideTheDatabase()
{
    QFETCH(QString, text);
    testsupport::ScratchDatabase scratch(true);
    QVERIFY(store::ensureNumValueFunction(scratch.db()));
    const double inDatabase = numValueInDatabase(scratch.db(), text);
    const double expected = store::NumValue(text);
    QVERIFY2(sameBits(inDatabase, expected),
             qPrintable(u"%1 != %2"_s.arg(inDatabase, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestEngineSql::sumOfOddTextsMatchesBitForBit()
{
    testsupport::ScratchDatabase scratch(true);
    const QList<QStringList> rows = oddAmountRows();
    scratch.createTable(u"账"_s, { u"名"_s, u"金额"_s }, rows);
    QVERIFY(store::ensureNumValueFunction(scratch.db()));
    const double inDatabase = sumInDatabase(scratch.db());
    const double expected = expectedSum(rows);
    QVERIFY2(sameBits(inDatabase, expected),
             qPrintable(u"%1 != %2"_s.arg(inDatabase, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestEngineSql::sumInAScanSharedByWorkers()
{
    testsupport::ScratchDatabase scratch(true);
    if (!scratch.onServer())
        QSKIP("a server's parallel workers; an SQLite file is read by the connection alone");
    platform::Database& db = scratch.db();
    // as an earlier version made them, which the first use marks again
    QVERIFY(db.exec(u"ALTER FUNCTION numvalue_read(text) PARALLEL SAFE"_s));
    QVERIFY(db.exec(u"ALTER FUNCTION numvalue(text) PARALLEL SAFE"_s));
    const QList<QStringList> rows = oddAmountRows();
    scratch.createTable(u"账"_s, { u"名"_s, u"金额"_s }, rows);
    QVERIFY(store::ensureNumValueFunction(db));

    // Workers start where they cost nothing, as on a table of many rows. A sum they could take part in (the plan
    // gathers from them) fails at the first odd text, which numvalue_read() reads in an EXCEPTION block.
    for (const QString& setting :
         { u"parallel_setup_cost"_s, u"parallel_tuple_cost"_s, u"min_parallel_table_scan_size"_s })
        QVERIFY(db.exec(u"SET %1 = 0"_s.arg(setting)));
    QVERIFY(db.exec(u"SET max_parallel_workers_per_gather = 2"_s));
    const QString plan = testsupport::queryPlan(db, u"SELECT count(*) FROM %1"_s.arg(store::engineTable(db, u"账"_s)));
    QVERIFY2(plan.contains(u"Gather"_s), qPrintable(plan));

    const double inDatabase = sumInDatabase(db);
    const double expected = expectedSum(rows);
    QVERIFY2(sameBits(inDatabase, expected),
             qPrintable(u"%1 != %2"_s.arg(inDatabase, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestEngineSql::sumsAddInTheFilesOrder_data()
{
    QTest::addColumn<QString>("month"); // empty for the year, and no year for all time
    QTest::addColumn<bool>("allTime");
    QTest::addColumn<double>("expected");
    // Stored: " 2" 1e16, " 2" -1e16, " 10" 1, " 3" A 1e16, " 3" B 1, " 3" A -1e16. The index a file reads a period
    // through holds month, medicine and amount texts, so " 10" comes before " 2", and A's -1e16 before its 1e16 and
    // before B; 1 + 1e16 rounds to 1e16, so each order gives its own sum.
    QTest::newRow("all time, as stored") << QString() << true << 0.0;
    QTest::newRow("a year, by month, medicine and amount") << QString() << false << 1.0;
    QTest::newRow("a month of one medicine") << u" 2"_s << false << 0.0;
    QTest::newRow("a month, by medicine and amount") << u" 3"_s << false << 1.0;
}

void TestEngineSql::sumsAddInTheFilesOrder()
{
    QFETCH(QString, month);
    QFETCH(bool, allTime);
    QFETCH(double, expected);
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    const QString unit = u"仁和药店"_s;
    QVERIFY(store::createTransactionTable(db, unit));
    const QList<QStringList> rows { { u" 2"_s, u""_s, u"1e16"_s }, { u" 2"_s, u""_s, u"-1e16"_s },
                                    { u" 10"_s, u""_s, u"1"_s },   { u" 3"_s, u"A"_s, u"1e16"_s },
                                    { u" 3"_s, u"B"_s, u"1"_s },   { u" 3"_s, u"A"_s, u"-1e16"_s } };
    for (const QStringList& row : rows) {
        QVERIFY(db.exec(u"INSERT INTO "_s + store::engineTable(db, unit)
                            + u" (\"交易年\", \"交易月\", \"交易药品名\", \"金额\") VALUES (' 2004', ?, ?, ?)"_s,
                        { row.at(0), row.at(1), row.at(2) }));
    }
    // whatever way the server reads the table: here not through the index, which would give the file's order
    if (scratch.onServer())
        QVERIFY(db.exec(u"SET enable_indexscan = off"_s) && db.exec(u"SET enable_bitmapscan = off"_s));
    const auto sum
        = allTime ? statistics::allTimeSum(db, unit) : statistics::periodSum(db, unit, { u" 2004"_s, month });
    QVERIFY2(sum, qPrintable(db.lastError()));
    QVERIFY2(sameBits(*sum, expected), qPrintable(QString::number(*sum, 'g', 17)));
}

void TestEngineSql::comparisonsFoldOnlyLatinLetters_data()
{
    QTest::addColumn<bool>("part"); // the sought text as a part of the stored one, else the whole of it
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("found");
    QTest::newRow("Latin letters") << false << u"Orsvan"_s << u"oRSVAN"_s << true;
    QTest::newRow("Chinese exactly") << false << u"阿莫西林"_s << u"阿莫西林"_s << true;
    QTest::newRow("accented letters") << false << u"Ärzte"_s << u"ärzte"_s << false;
    QTest::newRow("Greek letters") << false << u"Σ"_s << u"σ"_s << false;
    QTest::newRow("full-width letters") << false << u"ＡＢ"_s << u"ａｂ"_s << false;
    QTest::newRow("leading space counts") << false << u" 5"_s << u"5"_s << false;
    QTest::newRow("quote in the value") << false << u"O'Neil"_s << u"o'neil"_s << true;
    QTest::newRow("part: Latin letters") << true << u"Amoxicillin胶囊"_s << u"MOXI"_s << true;
    QTest::newRow("part: Chinese") << true << u"阿莫西林胶囊"_s << u"西林"_s << true;
    QTest::newRow("part: Greek letters") << true << u"Σ型片"_s << u"σ"_s << false;
    QTest::newRow("part: Greek letters as stored") << true << u"Σ型片"_s << u"Σ"_s << true;
    QTest::newRow("part: full-width letters") << true << u"ＡＢ胶囊"_s << u"ａｂ"_s << false;
    QTest::newRow("part: accented letters") << true << u"Ärzte"_s << u"ä"_s << false;
    QTest::newRow("part: Cyrillic letters") << true << u"Дозa"_s << u"д"_s << false;
    QTest::newRow("part: per cent taken literally") << true << u"50%折"_s << u"%"_s << true;
    QTest::newRow("part: underscore taken literally") << true << u"ab"_s << u"_"_s << false;
    QTest::newRow("part: escape character taken literally") << true << u"a!b"_s << u"!b"_s << true;
}

void TestEngineSql::comparisonsFoldOnlyLatinLetters()
{
    QFETCH(bool, part);
    QFETCH(QString, stored);
    QFETCH(QString, sought);
    QFETCH(bool, found);
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    store::BoundRecordset users(db, u"user"_s);
    QVERIFY(users.appendRecord({ u"username"_s }, { stored }));
    if (!part) {
        users.findFirst({ u"username"_s, sought });
        QCOMPARE(!users.noMatch(), found);
        return;
    }
    // the record added, not the administrator's
    QSqlQuery query = db.prepare(u"SELECT count(*) FROM "_s + store::engineTable(db, u"user"_s) + u" AS s WHERE "_s
                                 + store::containsCondition(db, u"s.\"username\""_s) + u" AND s.\"username\" = ?"_s);
    query.addBindValue(store::containsPattern(sought));
    query.addBindValue(stored);
    QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
    QCOMPARE(query.value(0).toInt(), found ? 1 : 0);
}

void TestEngineSql::lookupsUseTheirIndex()
{
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    const QString condition = store::equalsIgnoringLatinCase(db, u"\"名称\""_s);
    const QString plan
        = testsupport::queryPlan(db, u"SELECT * FROM \"药品\" WHERE "_s + condition, { u"Amoxicillin"_s });
    if (db.engine() == platform::Engine::PostgreSQL)
        QVERIFY2(plan.contains(u"Index"_s) && plan.contains(u"药品 名称"_s), qPrintable(plan));
    else
        QVERIFY2(plan.contains(u"USING INDEX 药品 名称"_s), qPrintable(plan));
}

void TestEngineSql::longNamesKeepTablesOfTheirOwn()
{
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    // the same first 30 characters, then different
    const QString first = longName(u"华康大药房连锁有限公司第一分店第二门市部东城区人民路三十号院"_s, u'甲', u'A');
    const QString second = longName(u"华康大药房连锁有限公司第一分店第二门市部东城区人民路三十号院"_s, u'乙', u'B');
    QCOMPARE(first.left(30), second.left(30));
    QCOMPARE(first.size(), 50);
    for (const QString& name : { first, second }) {
        QVERIFY2(store::createTable(db, name, store::transactionTableColumns()), qPrintable(db.lastError()));
        QVERIFY2(store::createTable(db, name + u"1"_s, store::companionTableColumns()), qPrintable(db.lastError()));
    }
    QVERIFY(store::engineTable(db, first) != store::engineTable(db, second));
    store::BoundRecordset a(db, first);
    store::BoundRecordset b(db, second);
    QVERIFY(a.appendRecord({ u"交易药品名"_s }, { u"甲药"_s }));
    QVERIFY(b.refresh());
    QCOMPARE(b.recordCount(), 0);
    QCOMPARE(a.recordCount(), 1);

    // the other letter case names the same table, as on a file
    const QString otherCase = first.left(49) + u"a"_s;
    QVERIFY(store::tableExists(db, otherCase));
    QVERIFY(!store::createTable(db, otherCase, store::transactionTableColumns()));

    // every table is listed by its whole name, so a copy or a backup takes it over unchanged
    const auto names = store::tableNames(db);
    QVERIFY(names);
    for (const QString& name : { first, second, first + u"1"_s, second + u"1"_s })
        QVERIFY2(names->contains(name), qPrintable(name));

    QVERIFY(store::dropTable(db, first));
    QVERIFY(!store::tableExists(db, first));
    QVERIFY(store::tableExists(db, second));
}

void TestEngineSql::namesThatFitAreKeptAsTheyAre()
{
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    const QString name = u"华康大药房连锁有限公司第一分店二十"_s; // 17 characters, 51 bytes
    QVERIFY(store::createTable(db, name, store::transactionTableColumns()));
    QCOMPARE(store::engineTable(db, name), platform::quoteIdentifier(name));
    // another letter case reaches the table, on a server as on a file
    store::BoundRecordset users(db, u"USER"_s);
    QVERIFY(users.isOpen());
    users.findFirst({ u"USERNAME"_s, u"orsvan"_s });
    QVERIFY(!users.noMatch());
    QVERIFY(!store::createTable(db, u"User"_s, store::logTableColumns()));
    QCOMPARE(store::serverIdentifier(QString(63, u'a')), QString(63, u'a'));
    QVERIFY(store::serverIdentifier(QString(64, u'a')).toUtf8().size() <= store::serverIdentifierBytes);
}

void TestEngineSql::storedOrderSurvivesRemovals()
{
    testsupport::ScratchDatabase scratch(true);
    scratch.createTable(u"次序"_s, { u"值"_s }, { { u"c"_s }, { u"a"_s }, { u"b"_s } });
    store::BoundRecordset records(scratch.db(), u"次序"_s);
    records.findFirst({ u"值"_s, u"a"_s });
    QVERIFY(records.remove());
    QVERIFY(records.appendRecord({ u"值"_s }, { u"a"_s }));
    QCOMPARE(scratch.rows(u"次序"_s), (QList<QStringList> { { u"c"_s }, { u"b"_s }, { u"a"_s } }));
}

void TestEngineSql::commitAfterAFailedStatementTellsWhatIsStored()
{
    // An SQLite transaction goes on after a failed statement; a server's refuses all that follows, and then takes
    // COMMIT as a rollback. Either way commit() says whether the write that followed is stored.
    testsupport::ScratchDatabase scratch(true);
    platform::Database& db = scratch.db();
    scratch.createTable(u"记"_s, { u"值"_s });
    bool written = false;
    {
        platform::Transaction transaction(db);
        QVERIFY(!db.exec(u"INSERT INTO \"无此表\" (\"值\") VALUES (?)"_s, { u"x"_s }));
        written = db.exec(u"INSERT INTO \"记\" (\"值\") VALUES (?)"_s, { u"a"_s });
        QCOMPARE(transaction.commit(), written);
    }
    QCOMPARE(written, !scratch.onServer());
    QCOMPARE(scratch.rows(u"记"_s), written ? QList<QStringList> { { u"a"_s } } : QList<QStringList>());
    QVERIFY(!db.inTransaction());
    // and the connection takes the next transaction
    platform::Transaction next(db);
    QVERIFY(db.exec(u"INSERT INTO \"记\" (\"值\") VALUES (?)"_s, { u"b"_s }));
    QVERIFY(next.commit());
}

QTEST_GUILESS_MAIN(TestEngineSql)
#include "test_engine_sql.moc"
