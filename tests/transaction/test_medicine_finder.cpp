/*
 * Checks MedicineFinder, which ranks a medicine list against typed text and returns indices into
 * that list. The catalogue helper builds an in-memory list that is fed in through setMedicines.
 * The database tests go through load instead: a false return leaves the list empty. They also use
 * index and readAgain, which show when finders share a loaded index and how a shown row is
 * refreshed. Ordering cases, a typing-versus-fresh comparison, and a check of foldForFinding
 * against NFKC plus upper case cover how typed text is matched.
 */
#include "platform/database.h"
#include "support/scratch_database.h"
#include "transaction/medicine_finder.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using store::Medicine;
using transaction::MedicineFinder;

namespace {

// Sets only these four fields and leaves the rest of Medicine at its defaults. The mnemonic
// defaults to empty, so most catalogue entries carry no code of their own.
Medicine medicine(const QString& name, const QString& code, const QString& maker, const QString& mnemonic = {})
{
    Medicine m;
    m.name = name;
    m.code = code;
    m.maker = maker;
    m.mnemonic = mnemonic;
    return m;
}

/** In stored order. Codes of their own only where given; the others are found by the codes their names give. */
QList<Medicine> catalogue()
{
    return {
        medicine(u"复方阿莫西林"_s, u"FF1"_s, u"联邦制药"_s), // FFAMXL
        medicine(u"阿莫西林胶囊"_s, u"A01"_s, u"华北制药"_s), // AMXLJN
        medicine(u"VC银翘片"_s, u"VCYQ"_s, u"阿莫制药"_s), // VCYQP
        medicine(u"阿莫西林颗粒"_s, u"AMX02"_s, u"石药集团"_s), // AMXLKL
        medicine(u"维生素B6片"_s, u"B6"_s, u"华中药业"_s), // WSSB6P
        medicine(u"甘草片"_s, u"AMX"_s, u"同仁堂"_s), // GCP
        medicine(u"长春西汀"_s, u"C1"_s, u"吉林敖东"_s, u"CCXT"_s), // corrected from ZCXT
    };
}

// Maps the indices find returns back to names through medicine, keeping the finder's ranked order.
// Comparisons then read as names while still checking that order.
QStringList namesFound(MedicineFinder& finder, const QString& typed)
{
    QStringList names;
    for (const qsizetype i : finder.find(typed))
        names << finder.medicine(i).name;
    return names;
}

} // namespace

class TestMedicineFinder final : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void narrowingAgreesWithAFreshSearch_data();
    void narrowingAgreesWithAFreshSearch();
    void foldingAsUnicodeDoes_data();
    void foldingAsUnicodeDoes();
    void readsTheCatalogue();
    void keptUntilTheCatalogueChanges();
};

void TestMedicineFinder::order_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");

    const QStringList amx { u"甘草片"_s, u"阿莫西林胶囊"_s, u"阿莫西林颗粒"_s, u"复方阿莫西林"_s };
    // 甘草片's 代号 is the text; the two 阿莫西林 start their codes with it (one by 助记码, one by 代号 too),
    // 复方阿莫西林 only contains it
    QTest::newRow("initials: exact, prefix, contained") << u"AMX"_s << amx;
    QTest::newRow("initials in lower case") << u"amx"_s << amx;
    QTest::newRow("initials full-width, blanks around") << u" ＡＭＸ "_s << amx;
    // For c, 长春西汀 comes first because its mnemonic CCXT and its 代号 C1 both start with C. VC银翘片
    // (VCYQ) and 甘草片 (name code GCP) only contain C, so they keep their stored positions 2 and 5.
    QTest::newRow("one letter") << u"c"_s << QStringList { u"长春西汀"_s, u"VC银翘片"_s, u"甘草片"_s };
    // the name's start before its inside, and a maker's match last
    QTest::newRow("name part") << u"阿莫"_s
                               << QStringList { u"阿莫西林胶囊"_s, u"阿莫西林颗粒"_s, u"复方阿莫西林"_s,
                                                u"VC银翘片"_s };
    // No name starts with 西林 and no code holds it, so all three are inside-name matches and fall
    // back to their stored positions 0, 1 and 3.
    QTest::newRow("inside names only, stored order")
        << u"西林"_s << QStringList { u"复方阿莫西林"_s, u"阿莫西林胶囊"_s, u"阿莫西林颗粒"_s };
    QTest::newRow("Latin and digit of a name") << u"b6"_s << QStringList { u"维生素B6片"_s };
    QTest::newRow("代号 prefix") << u"vcy"_s << QStringList { u"VC银翘片"_s };
    // MX0 sits inside the 代号 AMX02, but a 代号 counts only from its start, so nothing is found.
    QTest::newRow("代号 inside is no match") << u"MX0"_s << QStringList {};
    QTest::newRow("maker") << u"集团"_s << QStringList { u"阿莫西林颗粒"_s };
    QTest::newRow("corrected code") << u"CCX"_s << QStringList { u"长春西汀"_s };
    QTest::newRow("code before the correction") << u"ZCX"_s << QStringList {};
    // Empty text returns every index, in stored order with no ranking applied.
    QTest::newRow("nothing typed: all, stored order")
        << u""_s << QStringList { u"复方阿莫西林"_s, u"阿莫西林胶囊"_s, u"VC银翘片"_s, u"阿莫西林颗粒"_s,
                                  u"维生素B6片"_s,   u"甘草片"_s,       u"长春西汀"_s };
}

void TestMedicineFinder::order()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // A new finder for each data row, so no earlier search can shape the result.
    MedicineFinder finder;
    finder.setMedicines(catalogue());
    QCOMPARE(namesFound(finder, typed), found);
}

void TestMedicineFinder::narrowingAgreesWithAFreshSearch_data()
{
    QTest::addColumn<QStringList>("keystrokes");
    QTest::newRow("typing on") << QStringList { u"A"_s, u"AM"_s, u"AMX"_s, u"AMXL"_s };
    QTest::newRow("a backspace widens again") << QStringList { u"AMX"_s, u"AMXK"_s, u"AMX"_s, u"AM"_s };
    QTest::newRow("text replaced") << QStringList { u"西林"_s, u"阿莫"_s, u"阿莫西"_s };
    QTest::newRow("from nothing") << QStringList { u""_s, u"V"_s, u"VC"_s };
}

void TestMedicineFinder::narrowingAgreesWithAFreshSearch()
{
    QFETCH(QStringList, keystrokes);
    // typing keeps one finder across all the keystrokes, while fresh is rebuilt for each text.
    // Equal names in equal order show that whatever the finder keeps from the previous text never
    // changes a result, whether the text grows, shrinks or is replaced.
    MedicineFinder typing;
    typing.setMedicines(catalogue());
    for (const QString& text : keystrokes) {
        MedicineFinder fresh;
        fresh.setMedicines(catalogue());
        QCOMPARE(namesFound(typing, text), namesFound(fresh, text));
    }
}

void TestMedicineFinder::foldingAsUnicodeDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin letters") << u"amx b6"_s;
    QTest::newRow("ideographs") << u"阿莫西林胶囊"_s;
    QTest::newRow("ideographs and letters") << u"维生素b6片"_s;
    QTest::newRow("extension A ideograph") << u"㐀药"_s;
    QTest::newRow("full-width letters") << u"ＡＭＸ"_s;
    QTest::newRow("full-width brackets") << u"（复方）甘草片"_s;
    QTest::newRow("compatibility ideograph") << u"\uF900"_s;
    QTest::newRow("Roman numeral") << u"Ⅱ号"_s;
    QTest::newRow("letter beyond Latin") << u"β-胡萝卜素"_s;
    QTest::newRow("sharp s") << u"straße"_s;
    QTest::newRow("half-width katakana") << u"ｶﾞ"_s;
}

void TestMedicineFinder::foldingAsUnicodeDoes()
{
    QFETCH(QString, text);
    // The expected value comes from Qt's own NFKC normalisation followed by toUpper. Each row
    // therefore checks foldForFinding against the Unicode rules rather than a hand-written answer,
    // using characters that either step changes.
    QCOMPARE(transaction::foldForFinding(text), text.normalized(QString::NormalizationForm_KC).toUpper());
}

void TestMedicineFinder::readsTheCatalogue()
{
    testsupport::ScratchDatabase scratch(true);
    // a medicine of a database whose codes were not filled yet is found by its name's code
    QVERIFY(scratch.db().exec(u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"单价\", \"助记码\") VALUES "
                              u"(?, 'C1', '3.00', 'CCXT'), (?, 'G1', '1.00', NULL)"_s,
                              { u"长春西汀"_s, u"甘草片"_s }));
    MedicineFinder finder;
    QVERIFY(finder.load(scratch.db()));
    QCOMPARE(finder.size(), 2);
    // Row 0 is the first one inserted, and unitPrice comes back as the text 3.00.
    QCOMPARE(finder.medicine(0).unitPrice, u"3.00"_s);
    QCOMPARE(namesFound(finder, u"ccxt"_s), QStringList { u"长春西汀"_s });
    QCOMPARE(namesFound(finder, u"gcp"_s), QStringList { u"甘草片"_s });

    QVERIFY(scratch.db().exec(u"DROP TABLE \"药品\""_s));
    // Once the table is gone, load reports failure and size drops to 0, so no rows from the
    // earlier load survive a failed one.
    QVERIFY(!finder.load(scratch.db()));
    QCOMPARE(finder.size(), 0);
}

void TestMedicineFinder::keptUntilTheCatalogueChanges()
{
    testsupport::ScratchDatabase scratch(true);
    QVERIFY(scratch.db().exec(u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"单价\") VALUES (?, 'G1', '1.00')"_s,
                              { u"甘草片"_s }));
    MedicineFinder first;
    QVERIFY(first.load(scratch.db()));
    // another list, or the same one opened again, shares what was read while nothing changed
    MedicineFinder second;
    QVERIFY(second.load(scratch.db()));
    // Equal index values mean the second load reused what the first one read.
    QCOMPARE(second.index(), first.index());
    QVERIFY(scratch.db().exec(u"INSERT INTO \"单位\" (\"单位名称\") VALUES ('仁和药店')"_s));
    // A write to 单位 alone leaves the shared index in place; only a change to 药品 makes it stale.
    QVERIFY(second.load(scratch.db()));
    QCOMPARE(second.index(), first.index());

    // another desk adds a medicine and changes a price
    platform::Database desk(scratch.path());
    // desk opens its own connection on the same file, so second can learn of this change only
    // through the database, not through anything the finders share.
    QVERIFY(desk.exec(u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"单价\") VALUES (?, 'C1', '3.00')"_s,
                      { u"长春西汀"_s }));
    QVERIFY(desk.exec(u"UPDATE \"药品\" SET \"单价\" = '1.20' WHERE \"代号\" = 'G1'"_s));
    QVERIFY(second.load(scratch.db()));
    QVERIFY(second.index() != first.index());
    QCOMPARE(namesFound(second, u"西汀"_s), QStringList { u"长春西汀"_s });
    // Row 0 is still 甘草片, now carrying the price written through desk.
    QCOMPARE(second.medicine(0).unitPrice, u"1.20"_s);
    // what the first list still shows is read again when it is taken
    QCOMPARE(first.medicine(0).unitPrice, u"1.00"_s);
    // readAgain fetches the row's current values, while medicine(0) of first keeps what its own
    // load read.
    QCOMPARE(first.readAgain(scratch.db(), 0).medicine.unitPrice, u"1.20"_s);
}

QTEST_GUILESS_MAIN(TestMedicineFinder)
#include "test_medicine_finder.moc"
