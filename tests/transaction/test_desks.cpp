/*
 * Runs sale finishing, unit adding, catalogue editing and activity logging from several database
 * connections against one PostgreSQL server at the same moment, then checks what the fixture's own
 * connection reads back. runDesks starts one thread per job, and each thread opens its own
 * platform::Database on the scratch location. Each thread then waits at a shared counter until
 * every connection is open, so the jobs overlap as closely as threads allow. init skips every slot
 * unless a test server is present, and otherwise gives each slot a fresh scratch database holding
 * the shared unit's empty transaction table.
 */
#include "platform/database.h"
#include "records/unit_records.h"
#include "store/bound_recordset.h"
#include "store/engine_sql.h"
#include "store/statements.h"
#include "support/fake_platform.h"
#include "support/scratch_database.h"
#include "transaction/commit.h"
#include "transaction/serial_number.h"
#include "transaction/working_set.h"
#include "users/activity_log.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace transaction;

namespace {

// Unit whose transaction table init creates; most slots finish their sales into it.
const QString unit = u"仁和药店"_s;

PageRows tenLines(int sale)
{
    PageRows rows;
    for (int i = 0; i < rowsPerPage; ++i) {
        Line& row = rows[static_cast<size_t>(i)];
        row.purchasePrice = u"1.00"_s;
        row.name = u"药%1-%2"_s.arg(sale).arg(i);
        row.quantity = u"1"_s;
        row.unitPrice = u"1.50"_s;
        row.amount = u"1.50"_s;
        row.drugType = u"片剂"_s;
    }
    return rows;
}

// A full-page finish request for unitName with a fixed sale date; the sale number only changes the
// line names.
FinishRequest saleFor(const QString& unitName, int sale)
{
    FinishRequest request;
    request.rows = tenLines(sale);
    request.unit = unitName;
    request.saleDate = QDate(2004, 7, 5);
    return request;
}

/** Runs each job on a thread of its own, each with its own connection to the database, all at once. */
void runDesks(const QString& location, const QList<std::function<void(platform::Database&)>>& jobs)
{
    // Counts threads whose connection is open; each spins until the count reaches the number of
    // jobs, so no job starts before every connection exists and connection setup is kept out of
    // the overlap.
    std::atomic<int> ready { 0 };
    QList<QThread*> threads;
    for (const auto& job : jobs) {
        // location and ready are captured by reference, which holds because this function joins
        // every thread before returning; the job itself is copied into each thread.
        threads << QThread::create([&location, &ready, job, count = int(jobs.size())] {
            platform::Database desk(location);
            QVERIFY2(desk.isOpen(), qPrintable(desk.lastError()));
            ++ready;
            while (ready.load() < count)
                QThread::yieldCurrentThread();
            job(desk);
        });
    }
    // All threads are created before any is started, so the start loop does nothing but start
    // them.
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        // Each thread gets its own 120-second deadline and is deleted only after it has finished,
        // so the captured references outlive every job.
        QVERIFY(thread->wait(QDeadlineTimer(120'000)));
        delete thread;
    }
}

} // namespace

/** Several desks on one server database at the same moment, each on its own connection. */
class TestDesks final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finishesTakeDifferentSerialsInOrder();
    void twoDesksAddTheSameUnit();
    void unitDeletedWhileAnotherDeskKeysASale();
    void tableMadeAnewTakesTheNextSale();
    void catalogueChangeReachesTheNextLookup();
    void sameUserAtTwoDesksKeepsEveryLogEntry();
    void lostConnectionDuringAFinish();

private:
    platform::Database& db() { return m_scratch->db(); }
    QString location() { return m_scratch->path(); }

    // Made anew in init and reset in cleanup, so each slot starts from an empty database.
    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
};

void TestDesks::init()
{
    if (!testsupport::onTestServer())
        QSKIP("several desks at the same moment need a PostgreSQL server: this test runs as its _pg twin");
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
    // Every slot starts with the shared unit's transaction table present and empty.
    QVERIFY(store::createTable(db(), unit, store::transactionTableColumns()));
}

void TestDesks::cleanup()
{
    m_scratch.reset();
}

void TestDesks::finishesTakeDifferentSerialsInOrder()
{
    // Four desks finish eight sales each, 32 finishes in all; serials are kept per desk so order
    // can be checked within a desk, and uniqueness over their union.
    constexpr int desks = 4;
    constexpr int salesPerDesk = 8;
    QList<QStringList> serials(desks);
    QList<std::function<void(platform::Database&)>> jobs;
    for (int d = 0; d < desks; ++d) {
        // Each job appends only to serials[d], its own list, so no two threads write the same
        // list.
        jobs << [d, &serials](platform::Database& desk) {
            for (int s = 0; s < salesPerDesk; ++s) {
                WorkingSet set;
                // Sale numbers d * 100 + s keep line names distinct across desks: desk 2, sale 3
                // is sale 203.
                const FinishResult result = finishSale(desk, set, saleFor(unit, d * 100 + s));
                QVERIFY2(result.succeeded(), qPrintable(desk.lastError()));
                serials[d] << set.SerialText;
            }
        };
    }
    runDesks(location(), jobs);

    QSet<QString> all;
    for (const QStringList& taken : serials) {
        // each desk's own serials follow one another in the order it finished
        for (qsizetype i = 1; i < taken.size(); ++i)
            QVERIFY2(taken.at(i - 1) < taken.at(i), qPrintable(taken.join(u' ')));
        for (const QString& serial : taken)
            all.insert(serial);
    }
    // 32 distinct serials means no two finishes took the same number.
    QCOMPARE(all.size(), desks * salesPerDesk);
    // With the size check above, this shows the serials are exactly 1 to 32 in FormatSerial form,
    // with no gap.
    for (int n = 1; n <= desks * salesPerDesk; ++n)
        QVERIFY2(all.contains(FormatSerial(QString::number(n))), qPrintable(QString::number(n)));
    // Every finish stored a full page, so 32 × rowsPerPage lines.
    QCOMPARE(m_scratch->rows(unit).size(), desks * salesPerDesk * rowsPerPage);
    // After 32 finishes the serial table's single value is the next number to hand out, 33.
    QCOMPARE(m_scratch->rows(u"流水号"_s).value(0).value(0), QString::number(desks * salesPerDesk + 1));
}

void TestDesks::twoDesksAddTheSameUnit()
{
    // Counts desks whose addPendingUnit reported success; exactly one of the two may.
    std::atomic<int> added { 0 };
    const records::Unit newUnit { u"同名药房"_s, u"张三"_s };
    QList<std::function<void(platform::Database&)>> jobs;
    for (int d = 0; d < 2; ++d) {
        // Captures by reference; newUnit and added outlive both threads because runDesks joins
        // them.
        jobs << [&](platform::Database& desk) {
            store::BoundRecordset units(desk, records::unitTable());
            QVERIFY(units.addNew());
            if (records::addPendingUnit(desk, units, newUnit, u"Orsvan"_s, QDate(2004, 7, 5)))
                ++added;
        };
    }
    runDesks(location(), jobs);
    QCOMPARE(added.load(), 1);
    store::BoundRecordset units(db(), records::unitTable());
    // The winner left exactly one unit row and both tables: the unit's own and the one named with
    // 1 appended.
    QCOMPARE(units.findAll({ u"单位名称"_s, newUnit.name }).size(), 1);
    QVERIFY(store::tableExists(db(), newUnit.name));
    QVERIFY(store::tableExists(db(), newUnit.name + u"1"_s));
}

void TestDesks::unitDeletedWhileAnotherDeskKeysASale()
{
    store::BoundRecordset units(db(), records::unitTable());
    QVERIFY(units.addNew());
    // The unit is added and committed on the fixture's connection before the second connection
    // opens its table.
    QVERIFY(records::addPendingUnit(db(), units, { u"将删药房"_s }, u"Orsvan"_s, QDate(2004, 7, 5)));

    platform::Database keying(location());
    store::BoundRecordset keyedUnit(keying, u"将删药房"_s); // the entry window opened the unit's table
    QVERIFY(keyedUnit.isOpen());

    // units must stand on the new unit's row, since deleteCurrentUnit removes the current one.
    units.findFirst({ u"单位名称"_s, u"将删药房"_s });
    QVERIFY(!units.noMatch());
    QVERIFY(records::deleteCurrentUnit(db(), units));

    WorkingSet set;
    const FinishResult result = finishSale(keying, set, saleFor(u"将删药房"_s, 1));
    // The finish reports the missing table rather than storing anything.
    QCOMPARE(result.problem, FinishResult::Problem::UnitTableMissing);
    // The serial is still 1: the failed finish took no number.
    QCOMPARE(m_scratch->rows(u"流水号"_s).value(0).value(0), u"1"_s);
    // The recordset still open on the other connection did not stop the table from being dropped.
    QVERIFY(!store::tableExists(db(), u"将删药房"_s));
}

void TestDesks::tableMadeAnewTakesTheNextSale()
{
    // This desk keeps its statements for the unit's table and the serial once it has used them.
    platform::Database keying(location());
    WorkingSet set;
    // This first finish is what makes keying hold on to its statements for both tables.
    QVERIFY2(finishSale(keying, set, saleFor(unit, 1)).succeeded(), qPrintable(keying.lastError()));
    // another desk makes both tables anew, as a restore does
    QVERIFY(store::dropTable(db(), unit));
    QVERIFY(store::createTable(db(), unit, store::transactionTableColumns()));
    QVERIFY(store::dropTable(db(), u"流水号"_s));
    QVERIFY(store::createTable(db(), u"流水号"_s, { u"流水号"_s }));
    // Seeds the new serial table at 40, a value the dropped table never held, so the next finish
    // can only get it by reading the new table.
    QVERIFY(db().exec(u"INSERT INTO \"流水号\" (\"流水号\") VALUES (?)"_s, { u"40"_s }));

    WorkingSet next;
    const FinishResult result = finishSale(keying, next, saleFor(unit, 2));
    QVERIFY2(result.succeeded(), qPrintable(keying.lastError()));
    // Serial 40 was taken and the new table advanced to 41.
    QCOMPARE(next.SerialText, FormatSerial(u"40"_s));
    QCOMPARE(m_scratch->rows(u"流水号"_s), (QList<QStringList> { { u"41"_s } }));
    const QList<QStringList> lines = m_scratch->rows(unit);
    QCOMPARE(lines.size(), rowsPerPage);
    // Only the second sale's page is in the recreated table; column 3 holds the line name.
    QVERIFY(lines.first().value(3).startsWith(u"药2-"_s));

    // a finish does not wait for the disk while it holds the serial; what the desk writes next waits as before
    auto durability = keying.select(u"SHOW synchronous_commit"_s);
    QVERIFY(durability && durability->next());
    // SHOW reads the session's setting, which must be on again once the finish has returned.
    QCOMPARE(durability->value(0).toString(), u"on"_s);
}

void TestDesks::catalogueChangeReachesTheNextLookup()
{
    // The medicine is inserted before the other connection opens its recordset, so the first
    // lookup sees price 5.50.
    QVERIFY(
        db().exec(u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"单价\", \"进价\", \"类型\") VALUES (?, ?, ?, ?, ?)"_s,
                  { u"阿莫西林"_s, u"AMXL"_s, u"5.50"_s, u"4.20"_s, u"片剂"_s }));
    platform::Database otherDesk(location());
    store::BoundRecordset catalogue(otherDesk, u"药品"_s); // open in the other desk's entry window
    catalogue.findFirst({ u"名称"_s, u"阿莫西林"_s });
    // value gives an optional; value_or turns a missing value into an empty string, which fails
    // the compare.
    QCOMPARE(catalogue.value(u"单价"_s).value_or(QString()), u"5.50"_s);

    store::BoundRecordset editing(db(), u"药品"_s);
    editing.findFirst({ u"名称"_s, u"阿莫西林"_s });
    QVERIFY(editing.edit());
    QVERIFY(editing.setValue(u"单价"_s, u"6.80"_s));
    QVERIFY(editing.update());

    // The same open recordset is searched again, not reopened, and must show the price another
    // connection stored.
    catalogue.findFirst({ u"名称"_s, u"阿莫西林"_s });
    QCOMPARE(catalogue.value(u"单价"_s).value_or(QString()), u"6.80"_s);
}

void TestDesks::sameUserAtTwoDesksKeepsEveryLogEntry()
{
    testsupport::FakeClock clock;
    // Two desks log 45 entries each under the same user; none from either may be lost or stored
    // twice.
    constexpr int entries = 45;
    QList<std::function<void(platform::Database&)>> jobs;
    for (int d = 0; d < 2; ++d) {
        jobs << [d](platform::Database& desk) {
            users::ActivityLog log(desk, u"Orsvan"_s);
            for (int i = 0; i < entries; ++i) {
                log.add(u"desk %1 entry %2"_s.arg(d).arg(i));
                // Saves after entries 9, 19, 29 and 39; the final save stores entries 40 to 44.
                if (i % 10 == 9)
                    QVERIFY2(log.save(), qPrintable(desk.lastError()));
            }
            QVERIFY2(log.save(), qPrintable(desk.lastError()));
        };
    }
    runDesks(location(), jobs);
    // The log rows are read from the table named after the user given to ActivityLog.
    const QList<QStringList> rows = m_scratch->rows(u"Orsvan"_s);
    // 90 rows: no entry lost and none repeated by the saves.
    QCOMPARE(rows.size(), 2 * entries);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < entries; ++i) {
            const QString message = u"desk %1 entry %2"_s.arg(d).arg(i);
            // Column 1 must contain each message; containment is checked, not equality.
            QVERIFY2(std::any_of(rows.cbegin(), rows.cend(),
                                 [&](const QStringList& row) { return row.value(1).contains(message); }),
                     qPrintable(message));
        }
    }
}

void TestDesks::lostConnectionDuringAFinish()
{
    // Another desk holds the serial, so the finish waits inside its transaction; then its connection is cut.
    platform::Database holder(location());
    // holder keeps the serial table write-locked inside an open transaction, so the desk's finish
    // blocks on that lock.
    platform::Transaction holding(holder);
    QVERIFY(holding.isActive() && store::lockTableForWrite(holder, u"流水号"_s));

    // Stays 0 until the desk thread publishes its server process id; the main thread waits on that
    // before looking for the lock wait.
    std::atomic<int> backend { 0 };
    FinishResult first;
    FinishResult second;
    WorkingSet set;
    // A line the clerk is keying, which a failed finish must leave in place.
    set.TransactionLines[1].name = u"在录入的药"_s;
    bool saleStayed = false;
    QThread* desk = QThread::create([&] {
        platform::Database keying(location());
        QSqlQuery pid = keying.prepare(u"SELECT pg_backend_pid()"_s);
        QVERIFY(pid.exec() && pid.next());
        backend = pid.value(0).toInt();
        // The pid query is finished before finishSale uses the connection.
        pid.finish();
        first = finishSale(keying, set, saleFor(unit, 1));
        // Taken before the retry, so it covers only the failed finish: the keyed line is unchanged
        // and no serial was set.
        saleStayed = set.TransactionLines[1].name == u"在录入的药"_s && set.SerialText.isEmpty();
        // After its backend was terminated, the connection must report itself dead.
        QVERIFY(!keying.connectionAlive());
        // the clerk finishes again: the desk connects anew
        second = finishSale(keying, set, saleFor(unit, 2));
    });
    desk->start();
    QTRY_VERIFY_WITH_TIMEOUT(backend.load() != 0, 30'000);
    // wait until the finish stands at the lock
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // pg_stat_activity shows the desk's backend with wait_event_type Lock once its finish
            // stands at the locked serial table.
            QSqlQuery waiting
                = db().prepare(u"SELECT 1 FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"_s);
            waiting.addBindValue(backend.load());
            return waiting.exec() && waiting.next();
        }(),
        30'000);
    // Ends the desk's server process while its finish is still waiting.
    QSqlQuery cut = db().prepare(u"SELECT pg_terminate_backend(?)"_s);
    cut.addBindValue(backend.load());
    QVERIFY(cut.exec());
    cut.finish();
    // Releasing the lock lets the retry, on a fresh connection, take serial 1 after the first
    // finish took none.
    holding.rollback();
    QVERIFY(desk->wait(QDeadlineTimer(60'000)));
    delete desk;

    // The cut connection surfaces as WriteFailed, a problem that has a message to show.
    QCOMPARE(first.problem, FinishResult::Problem::WriteFailed);
    QVERIFY(!finishProblemMessage(first.problem).isEmpty());
    QVERIFY(saleStayed);
    QVERIFY(second.succeeded());
    QCOMPARE(set.SerialText, FormatSerial(u"1"_s));
    const QList<QStringList> lines = m_scratch->rows(unit);
    QCOMPARE(lines.size(), rowsPerPage);
    // Only the retry's page was stored: the first sale's lines never reached the table.
    QVERIFY(lines.first().value(3).startsWith(u"药2-"_s));
}

QTEST_GUILESS_MAIN(TestDesks)
#include "test_desks.moc"
