/*
 * Tests the reading of the medicine catalogue 药品. readCatalogue hands each row to a callback
 * together with its place, readMedicineAt reads one row again by that place, and catalogueStamp
 * gives a value that changes when the catalogue's contents change. Each test builds its own
 * scratch database and fills it with three medicines. Changes from another desk are made through a
 * second connection to the same file path.
 */
#include "platform/database.h"
#include "store/catalogue_reading.h"
#include "support/scratch_database.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using store::MedicineRead;

namespace {

// Names all six catalogue columns, so fill also works on a table where a column is later dropped.
const QString insertMedicine
    = u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"生产厂家\", \"规格\", \"单价\", \"助记码\") "
      u"VALUES (?, ?, ?, ?, ?, ?)"_s;

// A failing insert returns from fill only; QTest still records the failure, and the caller goes
// on.
void fill(testsupport::ScratchDatabase& scratch)
{
    const QList<QVariantList> medicines {
        { u"阿莫西林胶囊"_s, u"A01"_s, u"华北制药"_s, u"0.25g"_s, u"5.50"_s, u"AMXLJN"_s },
        { u"长春西汀"_s, u"C1"_s, u"吉林敖东"_s, u"5mg"_s, u"3.00"_s, u"CCXT"_s },
        { u"甘草片"_s, u"G1"_s, u"同仁堂"_s, u"100片"_s, u"1.00"_s, u"GCP"_s },
    };
    for (const QVariantList& medicine : medicines)
        QVERIFY2(scratch.db().exec(insertMedicine, medicine), qPrintable(scratch.db().lastError()));
}

// Three parallel lists, one entry for each medicine, in the order the callback saw them.
struct Read
{
    QList<qint64> places;
    QStringList names;
    QStringList mnemonics;
};

Read readAll(platform::Database& db)
{
    Read read;
    const bool done = store::readCatalogue(db, [&read](qint64 place, const store::MedicineTexts& medicine) {
        read.places << place;
        read.names << medicine[0].toString();
        // The mnemonic is the last of the medicineColumnCount texts; the test below shows it read
        // as empty when the 助记码 column is missing.
        read.mnemonics << medicine[store::medicineColumnCount - 1].toString();
    });
    // A failed read is logged with the connection's error, and whatever was collected before the
    // failure is returned.
    if (!done)
        qWarning("the catalogue was not read: %s", qPrintable(db.lastError()));
    return read;
}

} // namespace

/** The catalogue read whole for the find list, a medicine read again by its place, and the check of its state. */
class TestCatalogueReading final : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryMedicineInStoredOrder_data();
    void readsEveryMedicineInStoredOrder();
    void readsAMedicineAgainByItsPlace();
    void stampTellsEveryChange_data();
    void stampTellsEveryChange();
    void aMissingCatalogueIsAFailure();
};

void TestCatalogueReading::readsEveryMedicineInStoredOrder_data()
{
    QTest::addColumn<bool>("withCodes");
    QTest::newRow("database of today") << true;
    QTest::newRow("database made before there were codes") << false;
}

void TestCatalogueReading::readsEveryMedicineInStoredOrder()
{
    QFETCH(bool, withCodes);
    testsupport::ScratchDatabase scratch(true);
    fill(scratch);
    if (!withCodes)
        QVERIFY(scratch.db().exec(u"ALTER TABLE \"药品\" DROP COLUMN \"助记码\""_s));

    const Read read = readAll(scratch.db());
    QCOMPARE(read.names, (QStringList { u"阿莫西林胶囊"_s, u"长春西汀"_s, u"甘草片"_s }));
    const QStringList codes = withCodes ? QStringList { u"AMXLJN"_s, u"CCXT"_s, u"GCP"_s } : QStringList(3, QString());
    QCOMPARE(read.mnemonics, codes);
    // Places rise in read order and are all distinct, three for three medicines.
    QVERIFY(std::is_sorted(read.places.cbegin(), read.places.cend()));
    QCOMPARE(QSet<qint64>(read.places.cbegin(), read.places.cend()).size(), 3);
}

void TestCatalogueReading::readsAMedicineAgainByItsPlace()
{
    testsupport::ScratchDatabase scratch(true);
    fill(scratch);
    // Index 1 is 长春西汀, the second one inserted.
    const qint64 place = readAll(scratch.db()).places.at(1);
    // another desk changes the price, then removes the medicine
    platform::Database desk(scratch.path());
    QVERIFY(desk.exec(u"UPDATE \"药品\" SET \"单价\" = '3.20' WHERE \"代号\" = 'C1'"_s));

    // The read goes through the first connection yet sees the price the other desk wrote.
    MedicineRead read = store::readMedicineAt(scratch.db(), place);
    QCOMPARE(read.outcome, MedicineRead::Outcome::Found);
    QCOMPARE(read.medicine.name, u"长春西汀"_s);
    QCOMPARE(read.medicine.maker, u"吉林敖东"_s);
    QCOMPARE(read.medicine.unitPrice, u"3.20"_s);
    QCOMPARE(read.medicine.mnemonic, u"CCXT"_s);

    QVERIFY(desk.exec(u"DELETE FROM \"药品\" WHERE \"代号\" = 'C1'"_s));
    read = store::readMedicineAt(scratch.db(), place);
    // Once the row is deleted, reading at the same place reports Gone, not Failed.
    QCOMPARE(read.outcome, MedicineRead::Outcome::Gone);
}

void TestCatalogueReading::stampTellsEveryChange_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<bool>("changes");

    QTest::newRow("a medicine added") << QStringList { u"INSERT INTO \"药品\" (\"名称\") VALUES ('新药')"_s } << false
                                      << true << true;
    QTest::newRow("a price changed") << QStringList {
        u"UPDATE \"药品\" SET \"单价\" = '5.60' WHERE \"代号\" = 'A01'"_s
    } << false << true << true;
    QTest::newRow("a code emptied") << QStringList { u"UPDATE \"药品\" SET \"助记码\" = '' WHERE \"代号\" = 'C1'"_s }
                                    << false << true << true;
    QTest::newRow("values moved to the next field")
        << QStringList { u"UPDATE \"药品\" SET \"生产厂家\" = '', \"规格\" = '吉林敖东5mg' WHERE \"代号\" = 'C1'"_s }
        << false << true << true;
    QTest::newRow("a medicine removed") << QStringList { u"DELETE FROM \"药品\" WHERE \"代号\" = 'C1'"_s } << false
                                        << true << true;
    // Deleting a row and storing the same values again still changes the stamp.
    QTest::newRow("removed and stored again alike") << QStringList {
        u"DELETE FROM \"药品\" WHERE \"代号\" = 'A01'"_s,
        u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"生产厂家\", \"规格\", \"单价\", \"助记码\") VALUES "
        u"('阿莫西林胶囊', 'A01', '华北制药', '0.25g', '5.50', 'AMXLJN')"_s
    } << false << true << true;
    QTest::newRow("changed at another desk")
        << QStringList { u"UPDATE \"药品\" SET \"名称\" = '甘草片 ' WHERE \"代号\" = 'G1'"_s } << true << true << true;
    // Without a commit nothing is stored, so the stamp stays the same.
    QTest::newRow("a change rolled back")
        << QStringList { u"UPDATE \"药品\" SET \"单价\" = '9.99'"_s } << true << false << false;
    // Writing another table must leave the catalogue's stamp unchanged.
    QTest::newRow("another table written")
        << QStringList { u"INSERT INTO \"单位\" (\"单位名称\") VALUES ('仁和药店')"_s } << false << true << false;
}

void TestCatalogueReading::stampTellsEveryChange()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, elsewhere);
    QFETCH(bool, committed);
    QFETCH(bool, changes);
    testsupport::ScratchDatabase scratch(true);
    fill(scratch);
    const std::optional<store::CatalogueStamp> before = store::catalogueStamp(scratch.db());
    QVERIFY2(before, qPrintable(scratch.db().lastError()));
    // With no write in between, two stamps are equal.
    QCOMPARE(store::catalogueStamp(scratch.db()), before);

    std::unique_ptr<platform::Database> desk;
    if (elsewhere)
        desk = std::make_unique<platform::Database>(scratch.path());
    // The changes go through the other desk's connection when elsewhere is set, and through the
    // test's own connection otherwise.
    platform::Database& writer = desk ? *desk : scratch.db();
    {
        platform::Transaction transaction(writer);
        for (const QString& statement : statements)
            QVERIFY2(writer.exec(statement), qPrintable(writer.lastError()));
        if (committed)
            QVERIFY(transaction.commit());
    }

    const std::optional<store::CatalogueStamp> after = store::catalogueStamp(scratch.db());
    QVERIFY2(after, qPrintable(scratch.db().lastError()));
    QCOMPARE(*after != *before, changes);
}

void TestCatalogueReading::aMissingCatalogueIsAFailure()
{
    // Built with false, the database has no catalogue: the stamp is empty, the callback is never
    // called, reading by place reports Failed, and the connection's error is set.
    testsupport::ScratchDatabase scratch(false);
    QVERIFY(!store::catalogueStamp(scratch.db()));
    QVERIFY(!store::readCatalogue(scratch.db(), [](qint64, const store::MedicineTexts&) { QFAIL("no medicine"); }));
    QCOMPARE(store::readMedicineAt(scratch.db(), 1).outcome, MedicineRead::Outcome::Failed);
    QVERIFY(!scratch.db().lastError().isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogueReading)
#include "test_catalogue_reading.moc"
