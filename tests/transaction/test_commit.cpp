/*
 * Tests finishSale() and FormatSerial() against a delivered scratch database that holds one unit's
 * transaction table. The database and the global working set are both reset before every test.
 * Successful finishes are checked for records written in line order, the working set's totals, and
 * the serial number taken and written back. Failures come from missing tables or records, or from
 * an INSERT trigger set by refuseWrites(). After a failure the unit table, the serial and the
 * working set must be as they were, with no transaction left open.
 */
#include "store/statements.h"
#include "support/database_faults.h"
#include "support/fake_platform.h"
#include "support/scratch_database.h"
#include "transaction/commit.h"
#include "transaction/serial_number.h"
#include "transaction/working_set.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace transaction;

namespace {

const QString unit = u"仁和药店"_s;

// A filled row whose maker and batch number derive from its name, so a record can be matched to
// its row by name alone.
Line typedRow(const QString& name, const QString& amount, const QString& type = u"片剂"_s)
{
    Line row;
    row.purchasePrice = u"1.00"_s;
    row.name = name;
    row.maker = name + u"厂"_s;
    row.quantity = u"2"_s;
    row.unitPrice = u"1.5"_s;
    row.amount = amount;
    row.spec = u"10片"_s;
    row.unit = u"盒"_s;
    row.batchNo = u"B-"_s + name;
    row.expiry = u"2006-01"_s;
    row.drugType = type;
    return row;
}

// Rows 1, 2 and 5 are filled and rows 3 and 4 left empty, to show that empty rows take no line;
// the amounts total 7.55.
PageRows lastPage()
{
    PageRows rows;
    rows[0] = typedRow(u"甲"_s, u"3.00"_s);
    rows[1] = typedRow(u"乙"_s, u"4.50"_s, u"针剂"_s);
    rows[4] = typedRow(u"丙"_s, u"0.05"_s, u"中成药"_s);
    return rows;
}

// A finish that stores the sale for the test unit on 5 July 2004; every other field keeps
// FinishRequest's defaults.
FinishRequest storedFinish(const PageRows& rows = lastPage())
{
    FinishRequest request;
    request.rows = rows;
    request.unit = unit;
    request.saleDate = QDate(2004, 7, 5);
    return request;
}

} // namespace

class TestCommit final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatSerial_data();
    void formatSerial();
    void finishWritesEveryLineInUse();
    void serialTaken_data();
    void serialTaken();
    void notStoredFinishWritesNoLine();
    void longSaleStoredWholeOrNotAtAll_data();
    void longSaleStoredWholeOrNotAtAll();
    void failedFinishLeavesEverythingAsItWas_data();
    void failedFinishLeavesEverythingAsItWas();

private:
    // Column 3 of each record is the drug name (交易药品名).
    QList<QStringList> unitRecords() { return m_scratch->rows(unit); }
    // The single value of the serial table, or an empty string when the table or its record is
    // gone.
    QString storedSerial() { return m_scratch->rows(u"流水号"_s).value(0).value(0); }

    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
};

void TestCommit::init()
{
    // The working set is global; resetting it keeps one test's lines out of the next.
    workingSet() = WorkingSet {};
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
    QVERIFY(store::createTable(m_scratch->db(), unit, store::transactionTableColumns()));
}

void TestCommit::cleanup()
{
    m_scratch.reset();
}

void TestCommit::formatSerial_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("printed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one digit") << u"7"_s << u"XH00000000007Q"_s;
    QTest::newRow("five digits") << u"12345"_s << u"XH00000012345Q"_s;
    QTest::newRow("eleven digits") << u"12345678901"_s << u"XH12345678901Q"_s;
    // The printed form is XH, then eleven zero-padded digits, then Q; a serial longer than eleven
    // digits is left as it is.
    QTest::newRow("twelve digits unchanged") << u"123456789012"_s << u"123456789012"_s;
}

void TestCommit::formatSerial()
{
    QFETCH(QString, serial);
    QFETCH(QString, printed);
    QCOMPARE(FormatSerial(serial), printed);
}

void TestCommit::finishWritesEveryLineInUse()
{
    WorkingSet& set = workingSet();
    PageRows firstPage;
    firstPage[0] = typedRow(u"丁"_s, u"10.00"_s);
    StorePage(set, firstPage, PurchasePrices::Kept);
    // Cleared so that the final check shows finishSale() itself sets the flag.
    set.StoredFlag = false;

    const FinishResult result = finishSale(m_scratch->db(), set, storedFinish());
    QVERIFY(result.succeeded());
    QCOMPARE(result.firstRefusedRow, 0);

    const QList<QStringList> records = unitRecords();
    // One record from the stored page plus three from the last page.
    QCOMPARE(records.size(), 4);
    // columns: 交易年 交易月 交易日 交易药品名 产地 数量 单价 金额 批号 有效期 单位 规格
    QCOMPARE(records.at(0),
             (QStringList { u" 2004"_s, u" 7"_s, u" 5"_s, u"丁"_s, u"丁厂"_s, u"2"_s, u"1.50"_s, u"10.00"_s, u"B-丁"_s,
                            u"2006-01"_s, u"盒"_s, u"10片"_s }));
    QCOMPARE(records.at(1).at(3), u"甲"_s); // line 11: the last page follows the continued one
    QCOMPARE(records.at(2).at(3), u"乙"_s);
    QCOMPARE(records.at(3).at(3), u"丙"_s); // row 5 takes the line after row 2

    QCOMPARE(set.NextLine, 14);
    QCOMPARE(set.TransactionLines[13].name, u"丙"_s);
    QCOMPARE(set.TypedLineCount, 3);
    QCOMPARE(set.SlipPageCount, 2);
    // 10.00 + 3.00 + 4.50 + 0.05 = 17.55, across both pages.
    QCOMPARE(set.TotalAmount, 17.55);
    QCOMPARE(set.TotalInWords, u"壹拾柒元伍角伍分整"_s);
    // The delivered serial 1 is printed, and 2 is written back.
    QCOMPARE(set.SerialText, u"XH00000000001Q"_s);
    QCOMPARE(set.CustomerUnit, unit);
    QCOMPARE(set.StoredFlag, true);
    QCOMPARE(storedSerial(), u"2"_s);
}

void TestCommit::serialTaken_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("writtenBack");
    QTest::newRow("plain") << u"7"_s << u"XH00000000007Q"_s << u"8"_s;
    // An empty field prints nothing and stores 1.
    QTest::newRow("empty field") << QString() << QString() << u"1"_s;
    QTest::newRow("leading zeros") << u"00012"_s << u"XH00000000012Q"_s << u"13"_s;
    QTest::newRow("twelve digits") << u"123456789012"_s << u"123456789012"_s << u"123456789013"_s;
}

void TestCommit::serialTaken()
{
    QFETCH(QString, serial);
    QFETCH(QString, printed);
    QFETCH(QString, writtenBack);
    // A null serial is bound as an empty string, which is the empty-field case.
    QVERIFY(m_scratch->db().exec(u"UPDATE \"流水号\" SET \"流水号\" = ?"_s, { serial.isNull() ? u""_s : serial }));

    // a finish with no filled row still takes a serial number, and writes no record
    const FinishResult result = finishSale(m_scratch->db(), workingSet(), storedFinish(PageRows {}));
    QVERIFY(result.succeeded());
    QCOMPARE(workingSet().SerialText, printed);
    QCOMPARE(storedSerial(), writtenBack);
    QVERIFY(unitRecords().isEmpty());
}

void TestCommit::notStoredFinishWritesNoLine()
{
    FinishRequest request = storedFinish();
    request.unit.clear();
    request.appendsLines = false;
    request.storedFlag = false;
    request.purchasePrices = PurchasePrices::Dropped;

    const FinishResult result = finishSale(m_scratch->db(), workingSet(), request);
    QVERIFY(result.succeeded());
    QVERIFY(unitRecords().isEmpty());
    QCOMPARE(storedSerial(), u"2"_s);
    QCOMPARE(workingSet().StoredFlag, false);
    QCOMPARE(workingSet().TransactionLines[1].name, u"甲"_s);
    QVERIFY(workingSet().TransactionLines[1].purchasePrice.isEmpty());
}

void TestCommit::longSaleStoredWholeOrNotAtAll_data()
{
    QTest::addColumn<int>("refusedFrom"); // records the table takes; 0 for no fault
    QTest::newRow("every line stored, in order") << 0;
    // The table already holds the earlier sale, so a limit of 1 refuses the very first insert.
    QTest::newRow("the first line refused") << 1;
    // Once the earlier sale and lineCapacity - 1 lines are stored, the count reaches lineCapacity,
    // so only the last insert is refused.
    QTest::newRow("the last line refused") << lineCapacity;
}

void TestCommit::longSaleStoredWholeOrNotAtAll()
{
    QFETCH(int, refusedFrom);
    platform::Database& db = m_scratch->db();
    QVERIFY(db.exec(u"INSERT INTO \"仁和药店\" (\"交易药品名\") VALUES ('earlier sale')"_s));
    if (refusedFrom > 0)
        testsupport::refuseWrites(db, unit, u"INSERT"_s,
                                  u"(SELECT count(*) FROM \"仁和药店\") >= %1"_s.arg(refusedFrom));

    // as many lines as a sale holds: more bound values than one statement takes
    WorkingSet& set = workingSet();
    int line = 0;
    PageRows page;
    // Every page but the last goes through StorePage(); the last is handed to the finish, as the
    // user's final page would be.
    for (int p = 0; p < lineCapacity / rowsPerPage; ++p) {
        for (Line& row : page)
            row = typedRow(u"药%1"_s.arg(++line), u"3.00"_s);
        if (p + 1 < lineCapacity / rowsPerPage)
            QCOMPARE(StorePage(set, page, PurchasePrices::Kept).firstRefusedRow, 0);
    }
    const FinishResult result = finishSale(db, set, storedFinish(page));
    QCOMPARE(result.firstRefusedRow, 0);

    const QList<QStringList> records = unitRecords();
    // A refusal at any line leaves only the earlier sale, and the serial stays untaken at 1.
    if (refusedFrom > 0) {
        QCOMPARE(int(result.problem), int(FinishResult::Problem::WriteFailed));
        QCOMPARE(records.size(), 1);
        QCOMPARE(storedSerial(), u"1"_s);
        return;
    }
    QVERIFY2(result.succeeded(), qPrintable(db.lastError()));
    QCOMPARE(records.size(), 1 + lineCapacity);
    // Record 0 is the earlier sale; the rest follow line order.
    for (int i = 1; i <= lineCapacity; ++i)
        QCOMPARE(records.at(i).at(3), u"药%1"_s.arg(i));
    QCOMPARE(storedSerial(), u"2"_s);
}

void TestCommit::failedFinishLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("problem");
    QTest::newRow("no unit chosen") << u"no unit"_s << int(FinishResult::Problem::NoUnit);
    QTest::newRow("unit table missing") << u"no table"_s << int(FinishResult::Problem::UnitTableMissing);
    QTest::newRow("serial record missing") << u"no serial record"_s << int(FinishResult::Problem::SerialMissing);
    QTest::newRow("serial table missing") << u"no serial table"_s << int(FinishResult::Problem::SerialMissing);
    QTest::newRow("third line cannot be written") << u"write fails"_s << int(FinishResult::Problem::WriteFailed);
}

void TestCommit::failedFinishLeavesEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(int, problem);

    platform::Database& db = m_scratch->db();
    QVERIFY(db.exec(u"INSERT INTO \"仁和药店\" (\"交易药品名\") VALUES ('earlier sale')"_s));
    FinishRequest request = storedFinish();
    // Each fault trips a different check. With "write fails", the earlier sale and two lines get
    // in, so the third line's INSERT meets a count of 3 and is refused.
    if (fault == u"no unit")
        request.unit.clear();
    else if (fault == u"no table")
        request.unit = u"已删除药店"_s;
    else if (fault == u"no serial record")
        QVERIFY(db.exec(u"DELETE FROM \"流水号\""_s));
    else if (fault == u"no serial table")
        QVERIFY(store::dropTable(db, u"流水号"_s));
    else
        testsupport::refuseWrites(db, unit, u"INSERT"_s, u"(SELECT count(*) FROM \"仁和药店\") >= 3"_s);

    WorkingSet& set = workingSet();
    set.SerialText = u"XH00000000005Q"_s;
    set.CustomerUnit = u"上一单位"_s;
    set.StoredFlag = false;
    // Without the serial table there is nothing to read back or compare.
    const QString serialBefore = fault == u"no serial table" ? QString() : storedSerial();

    const FinishResult result = finishSale(db, set, request);
    QCOMPARE(int(result.problem), problem);
    QVERIFY(!finishProblemMessage(result.problem).isEmpty());

    // Only the earlier sale remains: the lines written before the refusal are rolled back.
    QCOMPARE(unitRecords().size(), 1);
    if (fault != u"no serial table")
        QCOMPARE(storedSerial(), serialBefore);
    QVERIFY(!db.inTransaction());
    // The working set keeps no line from the failed finish, and its serial, unit and flag stay as
    // they were set above.
    QCOMPARE(set.NextLine, 1);
    QVERIFY(!set.hasContent());
    QCOMPARE(set.SerialText, u"XH00000000005Q"_s);
    QCOMPARE(set.CustomerUnit, u"上一单位"_s);
    QCOMPARE(set.StoredFlag, false);

    // put right, the same finish goes through whole
    if (fault == u"write fails") {
        testsupport::allowWrites(db, unit, u"INSERT"_s);
        QVERIFY(finishSale(db, set, request).succeeded());
        // The earlier sale plus all three lines, with serial 1 taken.
        QCOMPARE(unitRecords().size(), 4);
        QCOMPARE(storedSerial(), u"2"_s);
    }
}

QTEST_MAIN(TestCommit)
#include "test_commit.moc"
