/*
 * Drives the catalogue's add, modify and browse/delete windows as a user would, over a scratch
 * database with a medicine table. Each test opens one window, types into and clicks controls by
 * their object names, and queues every message box it expects before the action that raises it.
 * Afterwards it checks focus, visibility, the stored catalogue and the lines logged. init builds a
 * new fixture for every test, and cleanup lets it finish, failing with its problem text. The
 * modify window's type check uses the same data rows as the add window's.
 */
#include "catalogue_fixture.h"
#include "records/catalogue_browse_window.h"
#include "records/medicine_add_window.h"
#include "records/medicine_modify_window.h"
#include "support/database_faults.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using platform::Answer;
using store::Medicine;

namespace {

// Makes a medicine whose code is "C" followed by the maker, so two medicines of one name from
// different makers still differ in code. For example, medicine(u"感冒灵", u"三九药业") gets code C三九药业,
// which the modify test reads back from Text15.
Medicine medicine(const QString& name, const QString& maker, const QString& packing = u"10片"_s)
{
    return { name, u"C"_s + maker, maker, packing, u"盒"_s, u"12.50"_s, u"9.80"_s, u"片剂"_s };
}

} // namespace

// QTest runs each private slot between init and cleanup; a slot ending in _data supplies the rows
// for the slot of the same name.
class TestCatalogueWindows final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addWindowChecksType_data();
    void addWindowChecksType();
    void addWindowEnterOrderAndCancel();
    void addWindowReportsRefusedRecord();

    void modifyWindowChecksType_data();
    void modifyWindowChecksType();
    void modifyWindowChoosesSecondCandidate();
    void modifyWindowLookups();
    void pricesThatAreNoNumber_data();
    void pricesThatAreNoNumber();

    void browsingOneMedicine_data();
    void browsingOneMedicine();
    void emptyCatalogueClosesWindow_data();
    void emptyCatalogueClosesWindow();
    void findModeWithTwoOfOneName();
    void deletingTheOnlyMedicine();
    void deletingTakesTheMedicineShown();

private:
    void fillAddWindow(const Medicine& m);
    QWidget* focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<testsupport::WindowFixture> m_f;
};

void TestCatalogueWindows::init()
{
    // A new fixture per test, so no window, queued message or log line carries over from the test
    // before.
    m_f = std::make_unique<testsupport::WindowFixture>();
}

// The fixture is reset before the verdict because QVERIFY2 returns at once on failure, and the
// teardown must happen either way.
void TestCatalogueWindows::cleanup()
{
    QString problem;
    const bool done = m_f->finish(&problem);
    m_f.reset();
    QVERIFY2(done, qPrintable(problem));
}

// The boxes map as Text1 name, Text2 maker, Text3 unit, Text4 spec, Text5 unit price, Text6
// purchase price, Text8 code and Text7 type. Text8 is filled before Text7, matching the Enter
// order checked below.
void TestCatalogueWindows::fillAddWindow(const Medicine& m)
{
    m_f->type(u"Text1"_s, m.name);
    m_f->type(u"Text2"_s, m.maker);
    m_f->type(u"Text3"_s, m.unit);
    m_f->type(u"Text4"_s, m.spec);
    m_f->type(u"Text5"_s, m.unitPrice);
    m_f->type(u"Text6"_s, m.purchasePrice);
    m_f->type(u"Text8"_s, m.code);
    m_f->type(u"Text7"_s, m.type);
}

// Only the four exact type words pass. The trailing blank is refused, so the window does not trim
// what was typed.
void TestCatalogueWindows::addWindowChecksType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("片剂") << u"片剂"_s << true;
    QTest::newRow("针剂") << u"针剂"_s << true;
    QTest::newRow("器械") << u"器械"_s << true;
    QTest::newRow("其它") << u"其它"_s << true;
    QTest::newRow("trailing space") << u"片剂 "_s << false;
    QTest::newRow("another word") << u"中药"_s << false;
}

// A refused row first checks the refusal, then retypes 其它 and goes through the same successful
// save as an accepted row. Because the logged lines are compared in full, the refused attempt must
// log nothing.
void TestCatalogueWindows::addWindowChecksType()
{
    QFETCH(QString, type);
    QFETCH(bool, accepted);

    m_f->open(new records::MedicineAddWindow(m_f->scratch().db()));
    Medicine typed { u"阿莫西林"_s, u"A01"_s, u"华北制药"_s, u"0.25g*24"_s, u"盒"_s, u"15.00"_s, u"11.20"_s, type };
    fillAddWindow(typed);

    if (!accepted) {
        // Each expected message is queued before the click, since the box is raised while the
        // click is handled.
        m_f->dialogs().expect(u"类型输入不正确,请重新输入!"_s);
        m_f->click(u"Command1"_s);
        QVERIFY(m_f->isOpen());
        QCOMPARE(focused(), m_f->control<QLineEdit>(u"Text7"_s));
        QVERIFY(recordtests::storedMedicines(m_f->scratch()).isEmpty());
        typed.type = u"其它"_s;
        m_f->type(u"Text7"_s, typed.type);
    }
    m_f->dialogs().expect(u"新加药品成功!"_s);
    m_f->click(u"Command1"_s);

    // QTRY_VERIFY keeps polling, since the window may close only once the event loop has run.
    QTRY_VERIFY(!m_f->window());
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()), QList<Medicine> { typed });
    QCOMPARE(m_f->logged(),
             (QStringList { u"系统管理员进入录入新药品页面。"_s, u"系统管理员录入阿莫西林药品,成功。"_s }));
}

// Enter in each box moves focus to the next box of the list, and from the last one, Text7, to
// Command1. Escape then closes the window with nothing stored and logs the exit line.
void TestCatalogueWindows::addWindowEnterOrderAndCancel()
{
    m_f->open(new records::MedicineAddWindow(m_f->scratch().db()));
    const QStringList order { u"Text1"_s, u"Text2"_s, u"Text3"_s, u"Text4"_s,
                              u"Text5"_s, u"Text6"_s, u"Text8"_s, u"Text7"_s };
    for (qsizetype i = 0; i < order.size(); ++i) {
        m_f->type(order[i], u"x"_s);
        m_f->pressEnter(order[i]);
        // The cast gives both branches of the conditional the common type QWidget*.
        QWidget* expected = i + 1 < order.size() ? static_cast<QWidget*>(m_f->control<QLineEdit>(order[i + 1]))
                                                 : m_f->control<QPushButton>(u"Command1"_s);
        QCOMPARE(focused(), expected);
    }

    m_f->pressEscape();
    QTRY_VERIFY(!m_f->window());
    QVERIFY(recordtests::storedMedicines(m_f->scratch()).isEmpty());
    QCOMPARE(m_f->logged(), (QStringList { u"系统管理员进入录入新药品页面。"_s, u"系统管理员退出录入新药品页面。"_s }));
}

void TestCatalogueWindows::addWindowReportsRefusedRecord()
{
    // With INSERT into 药品 refused, the window still shows a message, closes, and logs the failure
    // line with the medicine's name.
    testsupport::refuseWrites(m_f->scratch().db(), u"药品"_s, u"INSERT"_s);
    m_f->open(new records::MedicineAddWindow(m_f->scratch().db()));
    fillAddWindow(medicine(u"维生素C"_s, u"东北制药"_s));
    m_f->dialogs().expect(u"新建药品失败!"_s);
    m_f->click(u"Command1"_s);

    QTRY_VERIFY(!m_f->window());
    QCOMPARE(m_f->logged().last(), u"系统管理员录入维生素C药品,失败。"_s);
}

void TestCatalogueWindows::modifyWindowChecksType_data()
{
    // Same rows as the add window, so both windows are held to one list of types.
    addWindowChecksType_data();
}

void TestCatalogueWindows::modifyWindowChecksType()
{
    QFETCH(QString, type);
    QFETCH(bool, accepted);

    // Looking up the stored name fills Text10 with the stored type 片剂. A refused row stops once it
    // has checked that the window stays open with Text10 focused and the catalogue unchanged.
    const Medicine stored = medicine(u"阿莫西林"_s, u"华北制药"_s);
    recordtests::storeMedicines(m_f->scratch(), { stored });
    m_f->open(new records::MedicineModifyWindow(m_f->scratch().db()));
    m_f->type(u"Text1"_s, u"阿莫西林"_s);
    m_f->pressEnter(u"Text1"_s);
    QCOMPARE(m_f->text(u"Text10"_s), u"片剂"_s);
    m_f->type(u"Text10"_s, type);

    if (!accepted) {
        // This message has no closing "!", unlike the add window's, so it must be matched exactly
        // as written.
        m_f->dialogs().expect(u"类型输入不正确,请重新输入"_s);
        m_f->click(u"Command1"_s);
        QVERIFY(m_f->isOpen());
        QCOMPARE(focused(), m_f->control<QLineEdit>(u"Text10"_s));
        QCOMPARE(recordtests::storedMedicines(m_f->scratch()), QList<Medicine> { stored });
        return;
    }
    m_f->dialogs().expect(u"修改成功!"_s);
    m_f->click(u"Command1"_s);
    QTRY_VERIFY(!m_f->window());
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()).first().type, type);
}

void TestCatalogueWindows::modifyWindowChoosesSecondCandidate()
{
    // Two medicines share a name. The candidate box stays hidden until a lookup finds both; then
    // the first candidate's fields are shown and focus moves to Text5. Key_Down picks the second
    // candidate and refills maker (Text5), spec (Text6) and code (Text15). The save then changes
    // only that medicine and keeps the first in place.
    const Medicine first = medicine(u"感冒灵"_s, u"华润"_s);
    const Medicine second = medicine(u"感冒灵"_s, u"三九药业"_s, u"10g *9袋"_s);
    recordtests::storeMedicines(m_f->scratch(), { first, second });
    m_f->open(new records::MedicineModifyWindow(m_f->scratch().db()));
    auto* candidates = m_f->control<QComboBox>(u"Combo1"_s);
    // The null check comes first, so a missing control fails the check instead of crashing the
    // run.
    QVERIFY(candidates && !candidates->isVisible());

    m_f->type(u"Text1"_s, u"感冒灵"_s);
    m_f->pressEnter(u"Text1"_s);
    QCOMPARE(focused(), m_f->control<QLineEdit>(u"Text5"_s));
    QVERIFY(candidates->isVisible());
    QCOMPARE(candidates->count(), 2);
    QCOMPARE(m_f->text(u"Text5"_s), u"华润"_s);

    candidates->setFocus();
    QTest::keyClick(candidates, Qt::Key_Down);
    QCOMPARE(m_f->text(u"Text5"_s), u"三九药业"_s);
    QCOMPARE(m_f->text(u"Text6"_s), u"10g *9袋"_s);
    QCOMPARE(m_f->text(u"Text15"_s), u"C三九药业"_s);

    // Text2 is the modify window's unit price box, as the price rows below also use it.
    m_f->type(u"Text2"_s, u"13.00"_s);
    m_f->dialogs().expect(u"修改成功!"_s);
    m_f->click(u"Command1"_s);
    QTRY_VERIFY(!m_f->window());
    Medicine changed = second;
    changed.unitPrice = u"13.00"_s;
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()), (QList<Medicine> { first, changed }));
    QCOMPARE(m_f->logged(),
             (QStringList { u"系统管理员进入修改药品档案系统。"_s, u"系统管理员修改药品感冒灵档案,成功。"_s }));
}

void TestCatalogueWindows::modifyWindowLookups()
{
    const Medicine stored = medicine(u"阿莫西林"_s, u"华北制药"_s);
    recordtests::storeMedicines(m_f->scratch(), { stored, medicine(u"感冒灵"_s, u"华润"_s) });
    m_f->open(new records::MedicineModifyWindow(m_f->scratch().db()));
    auto* candidates = m_f->control<QComboBox>(u"Combo1"_s);

    // 修改 before any lookup has no medicine to change.
    m_f->type(u"Text10"_s, u"片剂"_s);
    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    m_f->click(u"Command1"_s);
    QCOMPARE(focused(), m_f->control<QLineEdit>(u"Text1"_s));

    m_f->type(u"Text1"_s, u"阿莫西林"_s);
    m_f->pressEnter(u"Text1"_s);
    // A single match puts one entry in the candidate box but keeps the box hidden.
    QVERIFY(!candidates->isVisible());
    QCOMPARE(candidates->count(), 1);
    QCOMPARE(m_f->text(u"Text5"_s), u"华北制药"_s);

    // A name no medicine has leaves the boxes as they were and changes nothing on 修改.
    m_f->type(u"Text1"_s, u"青霉素"_s);
    // Typing alone refills the candidates, so the unknown name empties the box before Enter is
    // pressed.
    QCOMPARE(candidates->count(), 0);
    m_f->pressEnter(u"Text1"_s);
    // Enter on an unknown name leaves the shown fields as they were. The edit to Text5 then has no
    // medicine behind it, so 修改 refuses and the stored record stays unchanged.
    QCOMPARE(m_f->text(u"Text5"_s), u"华北制药"_s);
    m_f->type(u"Text5"_s, u"石药集团"_s);
    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    m_f->click(u"Command1"_s);
    QVERIFY(m_f->isOpen());
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()).first(), stored);

    m_f->pressEscape();
    QTRY_VERIFY(!m_f->window());
    QCOMPARE(m_f->logged().last(), u"系统管理员退出修改药品档案系统。"_s);
}

void TestCatalogueWindows::pricesThatAreNoNumber_data()
{
    // Each row names the window, the price box that gets the bad text, and the message that box
    // raises. Text5 and Text6 are the add window's price boxes; Text2 and Text12 are the modify
    // window's.
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");

    QTest::newRow("addnewM 单价") << true << u"Text5"_s << u"单价输入不正确,请重新输入!"_s;
    QTest::newRow("addnewM 进价") << true << u"Text6"_s << u"进价输入不正确,请重新输入!"_s;
    QTest::newRow("modiM 单价") << false << u"Text2"_s << u"单价输入不正确,请重新输入!"_s;
    QTest::newRow("modiM 进价") << false << u"Text12"_s << u"进价输入不正确,请重新输入!"_s;
}

void TestCatalogueWindows::pricesThatAreNoNumber()
{
    QFETCH(bool, adding);
    QFETCH(QString, box);
    QFETCH(QString, message);

    const Medicine stored = medicine(u"阿莫西林"_s, u"华北制药"_s);
    if (adding) {
        m_f->open(new records::MedicineAddWindow(m_f->scratch().db()));
        fillAddWindow(stored);
    } else {
        recordtests::storeMedicines(m_f->scratch(), { stored });
        m_f->open(new records::MedicineModifyWindow(m_f->scratch().db()));
        m_f->type(u"Text1"_s, stored.name);
        m_f->pressEnter(u"Text1"_s);
    }
    // Captured after setup, so it is empty when adding and holds the one stored medicine when
    // modifying; one comparison serves both cases.
    const QList<Medicine> before = recordtests::storedMedicines(m_f->scratch());
    // The unit sign after the number makes the text fail the price check. The window stays open
    // with focus back on that box and nothing written.
    m_f->type(box, u"0.6元"_s);
    m_f->dialogs().expect(message);
    m_f->click(u"Command1"_s);
    QVERIFY(m_f->isOpen());
    QCOMPARE(focused(), m_f->control<QLineEdit>(box));
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()), before);

    m_f->type(box, u"0.6"_s);
    m_f->dialogs().expect(adding ? u"新加药品成功!"_s : u"修改成功!"_s);
    m_f->click(u"Command1"_s);
    QTRY_VERIFY(!m_f->window());
    // The next line picks the field by box: Text5 or Text2 set unitPrice, while Text6 or Text12
    // set purchasePrice. For row "modiM 进价", the stored medicine ends with purchasePrice 0.6 and
    // its other fields as seeded.
    Medicine expected = stored;
    (box == u"Text5" || box == u"Text2" ? expected.unitPrice : expected.purchasePrice) = u"0.6"_s;
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()), QList<Medicine> { expected });
}

void TestCatalogueWindows::browsingOneMedicine_data()
{
    QTest::addColumn<bool>("deleting");

    QTest::newRow("药品档案查询") << false;
    QTest::newRow("Form3") << true;
}

void TestCatalogueWindows::browsingOneMedicine()
{
    QFETCH(bool, deleting);

    // With one medicine in either view, the deletion view also shows the purchase price in Text7
    // (9.80 from the helper) and has a Command9 button. Browsing leaves Text7 hidden and empty.
    recordtests::storeMedicines(m_f->scratch(), { medicine(u"阿莫西林"_s, u"华北制药"_s) });
    m_f->open(new records::CatalogueBrowseWindow(
        m_f->scratch().db(), deleting ? records::CatalogueView::deletion() : records::CatalogueView::browsing()));
    QCOMPARE(m_f->text(u"Text1"_s), u"阿莫西林"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"华北制药"_s);
    auto* purchasePrice = m_f->control<QLineEdit>(u"Text7"_s);
    QCOMPARE(purchasePrice->isVisible(), deleting);
    QCOMPARE(purchasePrice->text(), deleting ? u"9.80"_s : QString());
    QCOMPARE(m_f->control<QPushButton>(u"Command9"_s) != nullptr, deleting);

    // With a single record, Command4 and Command5 each report the end they hit and disable
    // themselves, and the shown medicine stays.
    m_f->dialogs().expect(u"已是第一条记录!"_s);
    m_f->click(u"Command4"_s);
    QVERIFY(!m_f->control<QPushButton>(u"Command4"_s)->isEnabled());
    m_f->dialogs().expect(u"已是最后一条记录!"_s);
    m_f->click(u"Command5"_s);
    QVERIFY(!m_f->control<QPushButton>(u"Command5"_s)->isEnabled());
    QCOMPARE(m_f->text(u"Text1"_s), u"阿莫西林"_s);

    m_f->pressEscape();
    QTRY_VERIFY(!m_f->window());
    // Only the deletion view logs entering and leaving; browsing logs nothing.
    const QStringList expected = deleting
        ? QStringList { u"系统管理员进入删除药品档案页面。"_s, u"系统管理员退出删除药品档案页面。"_s }
        : QStringList {};
    QCOMPARE(m_f->logged(), expected);
}

void TestCatalogueWindows::emptyCatalogueClosesWindow_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("message");

    QTest::newRow("药品档案查询") << false << u"没有任何药品档案！"_s;
    QTest::newRow("Form3") << true << u"已经没有任何药品档案！"_s;
}

void TestCatalogueWindows::emptyCatalogueClosesWindow()
{
    QFETCH(bool, deleting);
    QFETCH(QString, message);

    // The message is queued before open because an empty catalogue raises it while the window
    // opens, and the window then closes. The deletion view has logged its entry line by then,
    // hence one line against none.
    m_f->dialogs().expect(message);
    m_f->open(new records::CatalogueBrowseWindow(
        m_f->scratch().db(), deleting ? records::CatalogueView::deletion() : records::CatalogueView::browsing()));
    QTRY_VERIFY(!m_f->window());
    QCOMPARE(m_f->logged().size(), deleting ? 1 : 0);
}

void TestCatalogueWindows::findModeWithTwoOfOneName()
{
    // Two of the three medicines are named VC; in stored order they are first and third. Plain
    // browsing keeps the name box disabled, and Command5 steps to the next record. Command8 starts
    // find mode: the name box is enabled and focused, Command5 is hidden and Command11 is shown.
    recordtests::storeMedicines(
        m_f->scratch(),
        { medicine(u"VC"_s, u"东北制药"_s), medicine(u"阿莫西林"_s, u"华北制药"_s), medicine(u"VC"_s, u"华中制药"_s) });
    m_f->open(new records::CatalogueBrowseWindow(m_f->scratch().db(), records::CatalogueView::browsing()));
    auto* name = m_f->control<QLineEdit>(u"Text1"_s);
    QVERIFY(!name->isEnabled());
    m_f->click(u"Command5"_s);
    QCOMPARE(m_f->text(u"Text1"_s), u"阿莫西林"_s);

    m_f->click(u"Command8"_s);
    QVERIFY(name->isEnabled());
    QCOMPARE(focused(), name);
    QVERIFY(!m_f->control<QPushButton>(u"Command5"_s)->isVisible());
    QVERIFY(m_f->control<QPushButton>(u"Command11"_s)->isVisible());

    // Another letter case finds the medicine.
    m_f->type(u"Text1"_s, u"vc"_s);
    // The typed "vc" matches both VC records. The first in stored order is shown, and focus moves
    // to Command2.
    m_f->pressEnter(u"Text1"_s);
    QCOMPARE(focused(), m_f->control<QPushButton>(u"Command2"_s));
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);

    // Command12 jumps to the last match and Command11 back to the first. Command3 at the last
    // match leaves the record as it is.
    m_f->click(u"Command12"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"华中制药"_s);
    QCOMPARE(m_f->text(u"Text1"_s), u"VC"_s);
    m_f->click(u"Command3"_s); // no further match: stays, without a message
    QCOMPARE(m_f->text(u"Text2"_s), u"华中制药"_s);
    m_f->click(u"Command11"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);

    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    // An unknown name raises the message, keeps focus in the name box and leaves the shown record.
    m_f->type(u"Text1"_s, u"青霉素"_s);
    m_f->pressEnter(u"Text1"_s);
    QCOMPARE(focused(), name);
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);
    // Leaving the name box searches once more before 最后一条 runs with the same name.
    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    m_f->click(u"Command12"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);

    m_f->type(u"Text1"_s, u"阿莫西林"_s);
    // Command10 ends find mode and drops the typed name. The record shown before, VC from 东北制药,
    // comes back with the name box disabled, Command4 disabled at the first record, focus on
    // Command5 and Command11 hidden.
    m_f->click(u"Command10"_s);
    QVERIFY(!name->isEnabled());
    QCOMPARE(m_f->text(u"Text1"_s), u"VC"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);
    QVERIFY(!m_f->control<QPushButton>(u"Command4"_s)->isEnabled());
    QCOMPARE(focused(), m_f->control<QPushButton>(u"Command5"_s));
    QVERIFY(!m_f->control<QPushButton>(u"Command11"_s)->isVisible());
}

void TestCatalogueWindows::deletingTheOnlyMedicine()
{
    recordtests::storeMedicines(m_f->scratch(), { medicine(u"阿莫西林"_s, u"华北制药"_s) });
    m_f->open(new records::CatalogueBrowseWindow(m_f->scratch().db(), records::CatalogueView::deletion()));

    // Answering No to the YesNo prompt titled 警告! deletes nothing and logs nothing.
    m_f->dialogs().expect(u"真的要删除此阿莫西林吗?"_s, Answer::No);
    m_f->click(u"Command9"_s);
    QCOMPARE(m_f->dialogs().last().prompt.title, u"警告!"_s);
    QCOMPARE(m_f->dialogs().last().prompt.buttons, platform::Buttons::YesNo);
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()).size(), 1);

    // Three messages are queued for one click, in the order the click raises them: confirm,
    // deleted, then the empty catalogue, after which the window closes.
    m_f->dialogs().expect(u"真的要删除此阿莫西林吗?"_s, Answer::Yes);
    m_f->dialogs().expect(u"已删除此药品!"_s);
    m_f->dialogs().expect(u"已经没有药品档案！"_s);
    m_f->click(u"Command9"_s);
    QTRY_VERIFY(!m_f->window());
    QVERIFY(recordtests::storedMedicines(m_f->scratch()).isEmpty());
    // The No answer added no log line, so only the entry and the successful deletion appear.
    QCOMPARE(m_f->logged(), (QStringList { u"系统管理员进入删除药品档案页面。"_s, u"系统管理员成功删除阿莫西林"_s }));
}

void TestCatalogueWindows::deletingTakesTheMedicineShown()
{
    const Medicine first = medicine(u"VC"_s, u"东北制药"_s);
    const Medicine third = medicine(u"感冒灵"_s, u"华润"_s);
    recordtests::storeMedicines(m_f->scratch(), { first, medicine(u"阿莫西林"_s, u"华北制药"_s), third });
    m_f->open(new records::CatalogueBrowseWindow(m_f->scratch().db(), records::CatalogueView::deletion()));
    // Command5 moves from the first medicine to 阿莫西林, which Command9 deletes. The other two keep
    // their order, and the window falls back to the first, VC.
    m_f->click(u"Command5"_s);

    m_f->dialogs().expect(u"真的要删除此阿莫西林吗?"_s, Answer::Yes);
    m_f->dialogs().expect(u"已删除此药品!"_s);
    m_f->click(u"Command9"_s);
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()), (QList<Medicine> { first, third }));
    QCOMPARE(m_f->text(u"Text1"_s), u"VC"_s);
    QCOMPARE(m_f->text(u"Text2"_s), u"东北制药"_s);

    // Two left: the second is the last.
    m_f->click(u"Command5"_s);
    QCOMPARE(m_f->text(u"Text1"_s), u"感冒灵"_s);
    m_f->dialogs().expect(u"已是最后一条记录!"_s);
    m_f->click(u"Command5"_s);

    // A name typed for a search that found nothing does not stand for the medicine on show.
    m_f->click(u"Command8"_s);
    m_f->type(u"Text1"_s, u"青霉素"_s);
    // Clicking Command9 leaves the name box, so its search for 青霉素 fails first. The delete prompt
    // then names 感冒灵, the medicine still shown, and No keeps both.
    m_f->dialogs().expect(u"无此药品,请重新输入!"_s);
    m_f->dialogs().expect(u"真的要删除此感冒灵吗?"_s, Answer::No);
    m_f->click(u"Command9"_s);
    QCOMPARE(recordtests::storedMedicines(m_f->scratch()).size(), 2);
}

// QTEST_MAIN creates a QApplication, which the windows need.
QTEST_MAIN(TestCatalogueWindows)
#include "test_catalogue_windows.moc"
