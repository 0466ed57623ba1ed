/*
 * Checks the catalogue rules beneath the windows: the type and price text checks, adding a pending
 * medicine through a BoundRecordset, looking up, choosing and saving with MedicineEditor, and
 * stepping through matches with CatalogueSearch. init makes a new scratch database for each test.
 * Each test seeds its rows first and only then binds the recordset to the catalogue table through
 * openCatalogue. Results are read back with the fixture's storedMedicines, and cleanup drops the
 * recordset before the database it was bound to.
 */
#include "catalogue_fixture.h"
#include "records/catalogue_search.h"
#include "records/medicine_records.h"
#include "store/bound_recordset.h"
#include "support/database_faults.h"
#include "support/scratch_database.h"

#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using records::MedicineEditor;
using store::Medicine;
using SaveOutcome = records::MedicineEditor::SaveOutcome;
using SearchResult = records::CatalogueSearch::Result;

namespace {

// Same helper as in the window tests: the code is "C" plus the maker, so records of one name
// differ in code.
Medicine medicine(const QString& name, const QString& maker, const QString& packing = u"10片"_s)
{
    return { name, u"C"_s + maker, maker, packing, u"盒"_s, u"12.50"_s, u"9.80"_s, u"片剂"_s };
}

} // namespace

class TestMedicineRecords final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void medicineTypes_data();
    void medicineTypes();
    void prices_data();
    void prices();
    void addAppendsEveryField();
    void addKeepsWrongTypePending();
    void addRefusedByDatabaseDropsTheRecord();

    void lookUpListsEveryMedicineOfTheName();
    void chosenCandidateIsItsOwnRecord();
    void saveChangesOnlyTheChosenMedicine();
    void saveWithoutMedicineChangesNothing_data();
    void saveWithoutMedicineChangesNothing();
    void refusedSaveLeavesStoredMedicine();

    void searchMovesAmongMedicinesOfTheName();

private:
    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
    std::unique_ptr<store::BoundRecordset> m_catalogue;
    void openCatalogue();
};

void TestMedicineRecords::init()
{
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
}

void TestMedicineRecords::cleanup()
{
    // The recordset goes first, as it was built on the database that m_scratch owns.
    m_catalogue.reset();
    m_scratch.reset();
}

void TestMedicineRecords::openCatalogue()
{
    // Replaces any earlier recordset; callers seed their rows before calling this.
    m_catalogue = std::make_unique<store::BoundRecordset>(m_scratch->db(), records::catalogueTable());
    QVERIFY(m_catalogue->isOpen());
}

void TestMedicineRecords::medicineTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("片剂") << u"片剂"_s << true;
    QTest::newRow("针剂") << u"针剂"_s << true;
    QTest::newRow("器械") << u"器械"_s << true;
    QTest::newRow("其它") << u"其它"_s << true;
    // The refused rows show that blanks are not trimmed at either end and that 其他 is not taken for
    // 其它. An empty type is refused too.
    QTest::newRow("trailing space") << u"片剂 "_s << false;
    QTest::newRow("leading space") << u" 针剂"_s << false;
    QTest::newRow("traditional characters") << u"其他"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestMedicineRecords::medicineTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, accepted);

    // The free check and MedicineEditor::save are held to the same rows. A refused save keeps the
    // stored 片剂 from the helper.
    QCOMPARE(records::isMedicineType(type), accepted);

    // The modify window's check is the same.
    recordtests::storeMedicines(*m_scratch, { medicine(u"阿莫西林"_s, u"华北制药"_s) });
    openCatalogue();
    MedicineEditor editor(*m_catalogue);
    QCOMPARE(editor.lookUp(u"阿莫西林"_s).size(), 1);
    Medicine changes = editor.medicine();
    changes.type = type;
    QCOMPARE(editor.save(changes), accepted ? SaveOutcome::Saved : SaveOutcome::WrongType);
    QCOMPARE(recordtests::storedMedicines(*m_scratch).first().type, accepted ? type : u"片剂"_s);
}

void TestMedicineRecords::prices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // Empty text passes, as do whole numbers and a leading point. A unit, currency sign, comma,
    // inner blank, full-width digit or blank, lone point or second point fails.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("two decimals") << u"12.50"_s << true;
    QTest::newRow("whole") << u"3"_s << true;
    QTest::newRow("point first") << u".5"_s << true;
    // the sale reads blanks around a number, so they are kept as typed
    QTest::newRow("blanks around") << u" 0.6 "_s << true;
    QTest::newRow("unit after") << u"0.6元"_s << false;
    QTest::newRow("currency sign") << u"¥0.6"_s << false;
    QTest::newRow("thousands separator") << u"1,000"_s << false;
    QTest::newRow("blank inside") << u"1 2"_s << false;
    QTest::newRow("full-width digits") << u"０.６"_s << false;
    QTest::newRow("full-width blank") << u"\u30000.6"_s << false;
    QTest::newRow("lone point") << u"."_s << false;
    QTest::newRow("two points") << u"1.2.3"_s << false;
}

void TestMedicineRecords::prices()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    QCOMPARE(records::isPriceText(text), accepted);

    // 单价 and 进价 alike, when a medicine is added and when one is modified
    const Medicine stored = medicine(u"阿莫西林"_s, u"华北制药"_s);
    recordtests::storeMedicines(*m_scratch, { stored });
    openCatalogue();
    // Each row runs twice, once for 单价 and once for 进价, through both adding and saving.
    for (const bool purchase : { false, true }) {
        Medicine typed = medicine(u"维生素C"_s, u"东北制药"_s);
        (purchase ? typed.purchasePrice : typed.unitPrice) = text;
        QVERIFY(m_catalogue->addNew());
        const auto refusedAdd = purchase ? records::AddOutcome::WrongPurchasePrice : records::AddOutcome::WrongPrice;
        QCOMPARE(records::addPendingMedicine(*m_catalogue, typed), accepted ? records::AddOutcome::Added : refusedAdd);
        // A refused add leaves the recordset in Adding mode. cancelUpdate follows in every case,
        // so the next step starts with no pending record.
        if (!accepted)
            QCOMPARE(m_catalogue->mode(), store::BoundRecordset::Mode::Adding);
        m_catalogue->cancelUpdate();

        MedicineEditor editor(*m_catalogue);
        editor.lookUp(stored.name);
        // save writes every field of changes, so in the second pass 单价 returns to the helper's
        // 12.50 while 进价 takes the text. The first record then equals changes.
        Medicine changes = stored;
        (purchase ? changes.purchasePrice : changes.unitPrice) = text;
        const auto refusedSave = purchase ? SaveOutcome::WrongPurchasePrice : SaveOutcome::WrongPrice;
        QCOMPARE(editor.save(changes), accepted ? SaveOutcome::Saved : refusedSave);
        QCOMPARE(recordtests::storedMedicines(*m_scratch).first(), accepted ? changes : stored);
    }
    // Accepted rows add one medicine per pass: 1 seeded + 2 added = 3. Refused rows keep only the
    // one seeded medicine.
    QCOMPARE(recordtests::storedMedicines(*m_scratch).size(), accepted ? 3 : 1);
}

void TestMedicineRecords::addAppendsEveryField()
{
    const Medicine first = medicine(u"阿莫西林"_s, u"华北制药"_s);
    recordtests::storeMedicines(*m_scratch, { first });
    openCatalogue();

    // The same name again is a medicine of its own.
    const Medicine added { u"阿莫西林"_s, u"A02"_s,   u"石药集团"_s, u"0.25g*24"_s,
                           u"盒"_s,       u"15.00"_s, u"11.20"_s,    u"器械"_s };
    QVERIFY(m_catalogue->addNew());
    QCOMPARE(records::addPendingMedicine(*m_catalogue, added), records::AddOutcome::Added);
    // A successful add leaves the recordset out of Adding mode.
    QCOMPARE(m_catalogue->mode(), store::BoundRecordset::Mode::None);
    QCOMPARE(recordtests::storedMedicines(*m_scratch), (QList<Medicine> { first, added }));
}

void TestMedicineRecords::addKeepsWrongTypePending()
{
    openCatalogue();
    QVERIFY(m_catalogue->addNew());
    Medicine added = medicine(u"维生素C"_s, u"东北制药"_s);
    added.type = u"片剂 "_s;
    // A wrong type keeps the record pending, so a corrected call adds it without another addNew.
    QCOMPARE(records::addPendingMedicine(*m_catalogue, added), records::AddOutcome::WrongType);
    QCOMPARE(m_catalogue->mode(), store::BoundRecordset::Mode::Adding);
    QVERIFY(recordtests::storedMedicines(*m_scratch).isEmpty());

    added.type = u"片剂"_s;
    QCOMPARE(records::addPendingMedicine(*m_catalogue, added), records::AddOutcome::Added);
    QCOMPARE(recordtests::storedMedicines(*m_scratch), QList<Medicine> { added });
}

void TestMedicineRecords::addRefusedByDatabaseDropsTheRecord()
{
    testsupport::refuseWrites(m_scratch->db(), u"药品"_s, u"INSERT"_s);
    openCatalogue();
    QVERIFY(m_catalogue->addNew());
    // A refused INSERT drops the pending record: the mode goes back to None and nothing is stored.
    QCOMPARE(records::addPendingMedicine(*m_catalogue, medicine(u"维生素C"_s, u"东北制药"_s)),
             records::AddOutcome::Failed);
    QCOMPARE(m_catalogue->mode(), store::BoundRecordset::Mode::None);
    QVERIFY(recordtests::storedMedicines(*m_scratch).isEmpty());
}

void TestMedicineRecords::lookUpListsEveryMedicineOfTheName()
{
    Medicine upper = medicine(u"VC"_s, u"东北制药"_s);
    upper.code = QString(); // an empty field keeps its place in the line
    recordtests::storeMedicines(*m_scratch,
                                { medicine(u"阿莫西林"_s, u"华北制药"_s), upper, medicine(u"vc"_s, u"华中制药"_s) });
    openCatalogue();
    MedicineEditor editor(*m_catalogue);

    // Lookup ignores case, so "Vc" matches VC and vc but not 阿莫西林. Lines follow stored order, and
    // each lists 产地, 单位, 规格, 单价, 类型, 进价 and 代号; the empty code leaves the line ending in "代号: ".
    const QStringList lines = editor.lookUp(u"Vc"_s);
    QCOMPARE(
        lines,
        (QStringList { u"产地: 东北制药 单位: 盒 规格: 10片 单价: 12.50 类型: 片剂 进价: 9.80 代号: "_s,
                       u"产地: 华中制药 单位: 盒 规格: 10片 单价: 12.50 类型: 片剂 进价: 9.80 代号: C华中制药"_s }));
    // After a hit the editor holds the first candidate; a lookup with no hit clears it.
    QVERIFY(editor.hasMedicine());
    QCOMPARE(editor.medicine(), upper);

    QVERIFY(editor.lookUp(u"青霉素"_s).isEmpty());
    QVERIFY(!editor.hasMedicine());
}

void TestMedicineRecords::chosenCandidateIsItsOwnRecord()
{
    // Shown values that hold spaces, and two candidates whose lines read alike, still reach their own records.
    const Medicine spaced = medicine(u"感冒灵"_s, u"三九 药业"_s, u"10g *9袋"_s);
    Medicine twin = medicine(u"感冒灵"_s, u"华润"_s);
    Medicine twinAgain = twin;
    twinAgain.code = u"C2"_s;
    recordtests::storeMedicines(*m_scratch, { twin, spaced, twinAgain });
    openCatalogue();
    MedicineEditor editor(*m_catalogue);
    QCOMPARE(editor.lookUp(u"感冒灵"_s).size(), 3);

    // choose takes a candidate index counted from 0. The indexes 3 and -1 lie outside the three
    // candidates, so choose returns false and keeps the earlier choice.
    QVERIFY(editor.choose(1));
    QCOMPARE(editor.medicine(), spaced);
    QVERIFY(editor.choose(2));
    QCOMPARE(editor.medicine(), twinAgain);
    QVERIFY(editor.choose(0));
    QCOMPARE(editor.medicine(), twin);
    QVERIFY(!editor.choose(3));
    QVERIFY(!editor.choose(-1));
    QCOMPARE(editor.medicine(), twin);
}

void TestMedicineRecords::saveChangesOnlyTheChosenMedicine()
{
    const Medicine first = medicine(u"感冒灵"_s, u"华润"_s);
    const Medicine second = medicine(u"感冒灵"_s, u"三九药业"_s);
    recordtests::storeMedicines(*m_scratch, { first, second });
    openCatalogue();
    MedicineEditor editor(*m_catalogue);
    editor.lookUp(u"感冒灵"_s);
    QVERIFY(editor.choose(1));

    const Medicine changes { u"改名无效"_s, u"B7"_s, u"白云山"_s, u"20袋"_s, u"袋"_s, u"3.50"_s, u"2.10"_s, u"其它"_s };
    // save writes every field except the name: the chosen record keeps 感冒灵 while its other fields
    // take the changes, and the first medicine is untouched.
    QCOMPARE(editor.save(changes), SaveOutcome::Saved);
    Medicine expected = changes;
    expected.name = second.name;
    QCOMPARE(recordtests::storedMedicines(*m_scratch), (QList<Medicine> { first, expected }));
}

void TestMedicineRecords::saveWithoutMedicineChangesNothing_data()
{
    QTest::addColumn<QString>("lookedUp");

    QTest::newRow("nothing looked up") << QString();
    QTest::newRow("last lookup found nothing") << u"青霉素"_s;
}

void TestMedicineRecords::saveWithoutMedicineChangesNothing()
{
    QFETCH(QString, lookedUp);

    const Medicine stored = medicine(u"感冒灵"_s, u"华润"_s);
    recordtests::storeMedicines(*m_scratch, { stored });
    openCatalogue();
    MedicineEditor editor(*m_catalogue);
    // Both rows end with no medicine held: either nothing was looked up, or a hit was followed by
    // a miss, which drops the earlier hit.
    if (!lookedUp.isEmpty()) {
        editor.lookUp(u"感冒灵"_s);
        editor.lookUp(lookedUp);
    }
    QCOMPARE(editor.save(medicine(u"感冒灵"_s, u"白云山"_s)), SaveOutcome::NothingLookedUp);
    QCOMPARE(recordtests::storedMedicines(*m_scratch), QList<Medicine> { stored });
}

void TestMedicineRecords::refusedSaveLeavesStoredMedicine()
{
    const Medicine stored = medicine(u"感冒灵"_s, u"华润"_s);
    recordtests::storeMedicines(*m_scratch, { stored });
    testsupport::refuseWrites(m_scratch->db(), u"药品"_s, u"UPDATE"_s);
    openCatalogue();
    MedicineEditor editor(*m_catalogue);
    editor.lookUp(u"感冒灵"_s);

    // A refused UPDATE reports Failed, ends the edit mode, and leaves both the editor's medicine
    // and the stored row as they were.
    QCOMPARE(editor.save(medicine(u"感冒灵"_s, u"白云山"_s)), SaveOutcome::Failed);
    QCOMPARE(m_catalogue->mode(), store::BoundRecordset::Mode::None);
    QCOMPARE(editor.medicine(), stored);
    QCOMPARE(recordtests::storedMedicines(*m_scratch), QList<Medicine> { stored });
}

void TestMedicineRecords::searchMovesAmongMedicinesOfTheName()
{
    recordtests::storeMedicines(
        *m_scratch,
        { medicine(u"VC"_s, u"东北制药"_s), medicine(u"阿莫西林"_s, u"华北制药"_s), medicine(u"vc"_s, u"华中制药"_s) });
    openCatalogue();
    records::CatalogueSearch search(*m_catalogue);
    const auto maker = [this] {
        return records::shownMedicine(*m_catalogue).maker;
    };

    // Before any search, first reports NoSearch and next returns false. After a hit, previous at
    // the first match and next at the last still return true but stay put, while first and last
    // jump to the ends of the matches.
    QCOMPARE(search.first(), SearchResult::NoSearch);
    QVERIFY(!search.next());

    QCOMPARE(search.search(u"Vc"_s), SearchResult::Found);
    QCOMPARE(maker(), u"东北制药"_s);
    QVERIFY(search.previous());
    QCOMPARE(maker(), u"东北制药"_s);
    QVERIFY(search.next());
    QCOMPARE(maker(), u"华中制药"_s);
    QVERIFY(search.next());
    QCOMPARE(maker(), u"华中制药"_s);
    QCOMPARE(search.first(), SearchResult::Found);
    QCOMPARE(maker(), u"东北制药"_s);
    QCOMPARE(search.last(), SearchResult::Found);
    QCOMPARE(maker(), u"华中制药"_s);

    // A failed search keeps the record shown but replaces the earlier search, so last then reports
    // NotFound.
    QCOMPARE(search.search(u"青霉素"_s), SearchResult::NotFound);
    QCOMPARE(maker(), u"华中制药"_s);
    QCOMPARE(search.last(), SearchResult::NotFound);
}

// No widgets are made here, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestMedicineRecords)
#include "test_medicine_records.moc"
