/*
 * Exercises whole-database transfers between a desk file and a scratch database that may be a file
 * or a server. The tests cover the command-line copy, backup and restore in both directions, and a
 * threaded server backup that reports progress and can be stopped. deskFile builds the shared
 * source fixture in a temporary folder. Each test then calls a maintenance entry point and checks
 * the outcome through store helpers and ScratchDatabase row dumps. The last test runs only on a
 * server and relies on FakeLongWork recording every progress report and stopping at a chosen one.
 */
#include "maintenance/copy_command.h"
#include "maintenance/database_copy.h"
#include "platform/database.h"
#include "store/database_check.h"
#include "store/database_transfer.h"
#include "store/engine_sql.h"
#include "store/last_sale_index.h"
#include "store/sale_date_index.h"
#include "store/schema.h"
#include "store/statements.h"
#include "support/fake_platform.h"
#include "support/scratch_database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Unit name used both as a row in the units table and as the name of that unit's sales table, so
// every test finds the same table.
const QString unit = u"仁和药店"_s;

/** A single desk's file with a unit and its sales, a clerk and his log. */
QString deskFile(const QTemporaryDir& dir)
{
    const QString path = QDir(dir.path()).filePath(u"desk.mdb"_s);
    // An empty returned path tells the caller the fixture could not be built, and each test checks
    // for that before copying.
    if (!store::createDeliveredDatabase(path))
        return {};
    platform::Database db(path);
    // The && chain stops at the first failed statement, so a partly filled file is reported as a
    // failure. The fixture holds two sales whose amounts sum to 3.1, a companion table whose name
    // ends in 1, one clerk in user, and his log table with one entry.
    const bool filled = db.exec(u"INSERT INTO \"单位\" (\"单位名称\") VALUES (?)"_s, { unit })
        && store::createTransactionTable(db, unit)
        && store::createTable(db, unit + u"1"_s, store::companionTableColumns())
        && db.exec(u"INSERT INTO \"仁和药店\" (\"交易年\", \"交易月\", \"交易药品名\", \"金额\") VALUES (?, ?, ?, ?)"_s,
                   { u" 2004"_s, u" 7"_s, u"甲"_s, u"3.00"_s })
        && db.exec(u"INSERT INTO \"仁和药店\" (\"交易年\", \"交易月\", \"交易药品名\", \"金额\") VALUES (?, ?, ?, ?)"_s,
                   { u" 2004"_s, u" 7"_s, u"乙"_s, u"0.10"_s })
        && db.exec(u"INSERT INTO \"user\" VALUES (?, ?)"_s, { u"小王"_s, u"x"_s })
        && store::createTable(db, u"小王"_s, store::logTableColumns())
        && db.exec(u"INSERT INTO \"小王\" VALUES (?, ?)"_s, { u"2004-07-05"_s, u"登录"_s });
    return filled ? path : QString();
}

} // namespace

/** Copies between a file and a database of either engine; in the _pg run the other side is a server. */
class TestDatabaseTransfer final : public QObject
{
    Q_OBJECT

private slots:
    void copyTakesEveryTableWhole();
    void copyRefusesATargetWithTables();
    void backupOfTheDatabaseRestoresOntoAFile();
    void serverCopyForABackupShowsProgressAndStops();
};

// Copies the desk file into an empty target with the copy command. It then compares the table
// list, the report lines, the row contents, the database check and every explicit index.
void TestDatabaseTransfer::copyTakesEveryTableWhole()
{
    QTemporaryDir dir;
    const QString source = deskFile(dir);
    QVERIFY(!source.isEmpty());
    testsupport::ScratchDatabase target;

    QString printed;
    QString errors;
    QTextStream out(&printed);
    QTextStream err(&errors);
    // Exit code 0 means success, and anything written to err fails the test with that text shown.
    QCOMPARE(maintenance::copyDatabaseCommand(source, target.path(), out, err), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));

    platform::Database from(source);
    const QStringList tables = store::tableNames(from).value_or(QStringList());
    QCOMPARE(store::tableNames(target.db()).value_or(QStringList()), tables);
    // one line per table, and the last one sums up
    QCOMPARE(printed.count(u'\n'), tables.size() + 1);
    // The line for the unit's table gives row counts and the amount sum on both sides (3.00 + 0.10
    // = 3.1), ending with the agreement marker when they match.
    QVERIFY2(printed.contains(u"仁和药店\t2 -> 2 行\t金额 3.1 -> 3.1\t一致"_s), qPrintable(printed));
    // Rows come back with all twelve columns of the sales table. Columns that were not inserted
    // are null strings, year and month keep their leading space and the amount keeps two decimals,
    // so values arrive as text, unchanged.
    QCOMPARE(target.rows(unit),
             (QList<QStringList> { { u" 2004"_s, u" 7"_s, QString(), u"甲"_s, QString(), QString(), QString(),
                                     u"3.00"_s, QString(), QString(), QString(), QString() },
                                   { u" 2004"_s, u" 7"_s, QString(), u"乙"_s, QString(), QString(), QString(),
                                     u"0.10"_s, QString(), QString(), QString(), QString() } }));
    QCOMPARE(target.rows(u"小王"_s), (QList<QStringList> { { u"2004-07-05"_s, u"登录"_s } }));
    QVERIFY(store::checkDatabase(target.db().connection()).sound());
    // every index of the source, those a unit's table gets on first use too
    QSqlQuery indexes = from.prepare(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s);
    QVERIFY(indexes.exec());
    QStringList sourceIndexes;
    while (indexes.next())
        sourceIndexes << indexes.value(0).toString();
    // These two indexes come with the unit's sales table, so the source list is known to be
    // non-empty before the loop checks the target.
    QVERIFY(sourceIndexes.contains(store::lastSaleIndexName(unit)));
    QVERIFY(sourceIndexes.contains(store::saleSumsIndexName(unit)));
    for (const QString& index : std::as_const(sourceIndexes))
        QVERIFY2(store::indexExists(target.db(), index), qPrintable(index));
}

// A target built with tables must be refused with exit code 1 and a "not empty" error, and the
// source's tables must not appear in it.
void TestDatabaseTransfer::copyRefusesATargetWithTables()
{
    QTemporaryDir dir;
    const QString source = deskFile(dir);
    QVERIFY(!source.isEmpty());
    testsupport::ScratchDatabase target(true);
    QString printed;
    QString errors;
    QTextStream out(&printed);
    QTextStream err(&errors);
    QCOMPARE(maintenance::copyDatabaseCommand(source, target.path(), out, err), 1);
    QVERIFY2(errors.contains(u"not empty"_s), qPrintable(errors));
    QVERIFY(!store::tableExists(target.db(), unit));
}

// Backs up a live database holding one sale, then restores that backup onto a freshly delivered
// file. It also restores it back onto the live database after the sales table has been dropped.
void TestDatabaseTransfer::backupOfTheDatabaseRestoresOntoAFile()
{
    testsupport::FakeClock clock;
    testsupport::ScratchDatabase live(true);
    QVERIFY(store::createTransactionTable(live.db(), unit));
    // engineTable gives the table name in the form the live engine needs, so the same insert works
    // on a file or a server.
    QVERIFY(live.db().exec(u"INSERT INTO "_s + store::engineTable(live.db(), unit)
                               + u" (\"交易药品名\", \"金额\") VALUES (?, ?)"_s,
                           { u"甲"_s, u"12.50"_s }));
    const QString backup = QDir(live.folder()).filePath(u"b.bak"_s);
    QCOMPARE(maintenance::writeBackup(live.db(), backup), maintenance::BackupOutcome::Written);

    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"useall.mdb"_s);
    QVERIFY(store::createDeliveredDatabase(file));
    platform::Database desk(file);
    // The third argument is the folder where a safety copy of the current data goes before
    // restoring.
    QCOMPARE(maintenance::restoreBackup(desk, backup, QDir(dir.path()).filePath(u"safety"_s)),
             maintenance::RestoreOutcome::Restored);
    QVERIFY(store::tableExists(desk, unit));

    // and back onto the database the backup came from, replacing what it holds now
    QVERIFY(store::dropTable(live.db(), unit));
    QCOMPARE(maintenance::restoreBackup(live.db(), backup, QDir(live.folder()).filePath(u"safety"_s)),
             maintenance::RestoreOutcome::Restored);
    // Exactly one row comes back, and column 7 is the amount, the same position as in the copy
    // test's row dump.
    QCOMPARE(live.rows(unit).size(), 1);
    QCOMPARE(live.rows(unit).first().value(7), u"12.50"_s);
}

// Server only: backs up 3000 sales on a worker thread under runLongWork and checks the recorded
// progress. It then stops at the third report and checks that nothing is left in the folder.
void TestDatabaseTransfer::serverCopyForABackupShowsProgressAndStops()
{
    testsupport::ScratchDatabase live(true);
    if (!live.onServer())
        QSKIP("a file is copied page by page, with its progress tested in test_database_copy");
    QVERIFY(store::createTransactionTable(live.db(), unit));
    QVERIFY(
        live.db().exec(u"INSERT INTO "_s + store::engineTable(live.db(), unit)
                       + u" (\"交易药品名\", \"金额\") SELECT '药' || g, '1.00' FROM generate_series(1, 3000) g"_s));
    QTemporaryDir files;
    const QString target = QDir(files.path()).filePath(u"b.bak"_s);
    testsupport::FakeLongWork longWork;
    // made on the connection's thread as the window makes it, written on another as long work runs
    const auto backUp = [&] {
        maintenance::BackupSource source(live.db());
        // Starts from a failure value, so if the work never runs the test sees a failing outcome.
        maintenance::BackupOutcome outcome = maintenance::BackupOutcome::TargetUnwritable;
        QThread* work = QThread::create([&] {
            platform::runLongWork(u"备份"_s, true, [&](platform::Progress& progress) {
                outcome = maintenance::writeBackup(source, target, progress);
            });
        });
        work->start();
        // wait blocks until the worker ends, so outcome and the recorded reports are complete when
        // read. The thread from QThread::create has no parent, so it is deleted by hand.
        work->wait();
        delete work;
        return outcome;
    };

    QCOMPARE(backUp(), maintenance::BackupOutcome::Written);
    // value(0) gives an empty run rather than failing if nothing was recorded; each report is a
    // (done, total) pair.
    const auto reports = longWork.runs.value(0).reports;
    // the copy of 3000 records shows in steps, the first third of the bar before the snapshot and the encoding
    const auto copying = std::count_if(reports.cbegin(), reports.cend(),
                                       [](const auto& report) { return report.first * 3 < report.second; });
    // At least one report per 200 records: 3000 / 200 = 15.
    QVERIFY2(copying >= 3000 / 200, qPrintable(QString::number(copying)));
    // Progress never goes backwards between consecutive reports.
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i - 1).first <= reports.at(i).first);
    QCOMPARE(reports.last().first, reports.last().second);
    // Removing the first backup lets the stopped run's empty-folder check show what that run alone
    // left behind.
    QVERIFY(QFile::remove(target));

    longWork.stopAtReport = 3; // while the records are copied
    QCOMPARE(backUp(), maintenance::BackupOutcome::Stopped);
    // The run ends right at the third report, so no later reports are recorded.
    QCOMPARE(longWork.runs.value(1).reports.size(), 3);
    // Hidden files are listed too, so any partial or temporary file left by the stopped backup
    // would fail this check.
    QCOMPARE(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestDatabaseTransfer)
#include "test_database_transfer.moc"
