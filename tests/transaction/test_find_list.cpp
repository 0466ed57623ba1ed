/*
 * Drives the entry window's find list with key presses and input-method commits as a clerk would,
 * checking which entries it shows, which one is current, and what taking an entry writes into a
 * row's boxes. init gives each slot fresh timers, scripted dialogs, a scratch database filled with
 * the catalogue, a current user with an activity log and an empty working set. cleanup tears these
 * down and fails the slot if the scripted dialogs were not all met. openForEntry adds a unit,
 * opens the window and puts focus in the first name box; openList then fills a row's name box and
 * presses F2. Several slots change the catalogue through a second connection while the list is
 * open.
 */
#include "catalogue_fixture.h"
#include "platform/database.h"
#include "store/statements.h"
#include "support/fake_dialogs.h"
#include "support/fake_platform.h"
#include "transaction/entry_window.h"
#include "transaction/working_set.h"
#include "users/activity_log.h"
#include "users/current_user.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;
using transaction::EntryVariant;
using transaction::EntryWindow;
using transaction::workingSet;

namespace {

const QString clerk = u"张三"_s;
const QString unit = u"仁和药店"_s;

/** Text as the input method commits it, the way Chinese names reach a box. */
void commit(QWidget* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent delivers the event at once, so the box has taken the text by the time commit
    // returns.
    QApplication::sendEvent(box, &event);
}

} // namespace

// Lets takingAnEntry_data put EntryVariant values into a QTest column.
Q_DECLARE_METATYPE(EntryVariant)

/** The find list of the entry windows, driven from the keyboard as a clerk drives it. */
class TestFindList final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void narrowsAsTheClerkTypes();
    void takingAnEntry_data();
    void takingAnEntry();
    void escapeLeavesTheBoxAsItWas();
    void opensAfterNoSuchMedicine();
    void takesTheMedicineAsItIsNow();
    void aMedicineRemovedMeanwhile();
    void aCatalogueThatCannotBeRead();
    void pageKeysReachEveryEntry();

private:
    void openForEntry(const EntryVariant& variant = EntryVariant::stored());
    template<typename T = QLineEdit> T* control(const QString& name) const
    {
        // A missing child is logged by name and null is returned, so a renamed control shows up in
        // the test output.
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    QWidget* list() const { return control<QWidget>(u"FindList"_s); }
    QTreeView* view() const { return control<QTreeView>(u"FindView"_s); }
    /** The entries as the list shows them, one "name|maker|规格|单位|单价" each. */
    QStringList entries() const;
    // -1 when the view has no current index.
    int currentEntry() const { return view()->currentIndex().row(); }
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Keys go to whatever has focus, which is why the slots check focus with focusName after
    // moving it.
    void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    /** F2 in a row's name box that holds the text. */
    void openList(int r, const QString& text = {});

    std::unique_ptr<testsupport::InstantTimers> m_timers;
    std::unique_ptr<testsupport::FakeDialogs> m_dialogs;
    std::unique_ptr<testsupport::ScratchDatabase> m_scratch;
    std::unique_ptr<users::ActivityLog> m_log;
    // A QPointer, so cleanup's delete does nothing if no window was opened or the window is
    // already gone.
    QPointer<EntryWindow> m_window;
};

void TestFindList::init()
{
    m_timers = std::make_unique<testsupport::InstantTimers>();
    m_dialogs = std::make_unique<testsupport::FakeDialogs>();
    m_scratch = std::make_unique<testsupport::ScratchDatabase>(true);
    testsupport::fillCatalogue(*m_scratch);
    m_log = std::make_unique<users::ActivityLog>(m_scratch->db(), clerk);
    users::setCurrentUser(clerk);
    // The log is handed over as a raw pointer, so cleanup clears it here before m_log is reset.
    users::setActivityLog(m_log.get());
    // Clears the shared working set so no slot sees lines left by the one before.
    workingSet() = transaction::WorkingSet {};
}

void TestFindList::cleanup()
{
    // The window goes first, before the dialogs are verified and before the log and database it
    // was given are reset.
    delete m_window;
    QString problem;
    const bool done = m_dialogs->verifyDone(&problem);
    users::setActivityLog(nullptr);
    users::setCurrentUser({});
    m_log.reset();
    m_scratch.reset();
    m_dialogs.reset();
    m_timers.reset();
    // The dialog check fails the slot only after everything is torn down, so the next slot still
    // starts clean.
    QVERIFY2(done, qPrintable(problem));
}

void TestFindList::openForEntry(const EntryVariant& variant)
{
    // A unit row and its transaction table, so the unit box lists exactly one unit.
    QVERIFY(m_scratch->db().exec(u"INSERT INTO \"单位\" (\"单位名称\") VALUES (?)"_s, { unit }));
    QVERIFY(store::createTable(m_scratch->db(), unit, store::transactionTableColumns()));
    m_window = EntryWindow::open(m_scratch->db(), variant);
    QVERIFY(QTest::qWaitForWindowActive(m_window.data()));
    // Waits until the unit box has filled with that one unit.
    QTRY_COMPARE(control<QComboBox>(u"Combo1"_s)->count(), 1);
    auto* units = control<QComboBox>(u"Combo1"_s);
    units->setFocus(Qt::MouseFocusReason);
    units->setCurrentIndex(0);
    // Return on the chosen unit must move focus into the first row's name box.
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"Name1"_s);
}

QStringList TestFindList::entries() const
{
    // Every row and column of the view's model, fields joined by |; an entry with no maker gives
    // an empty second field, as in 阿莫西林||0.25g*36|盒|7.00.
    QStringList shown;
    const QAbstractItemModel* model = view()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < model->columnCount(); ++column)
            fields << model->index(row, column).data().toString();
        shown << fields.join(u'|');
    }
    return shown;
}

void TestFindList::openList(int r, const QString& text)
{
    auto* name = control(u"Name%1"_s.arg(r));
    name->setFocus(Qt::MouseFocusReason);
    commit(name, text);
    // Committing text alone must not open the list; only F2 does.
    QVERIFY(!list()->isVisible());
    key(Qt::Key_F2);
    QVERIFY(list()->isVisible());
    // Focus stays in the name box while the list is open, so typing keeps narrowing it.
    QCOMPARE(focusName(), u"Name%1"_s.arg(r));
}

void TestFindList::narrowsAsTheClerkTypes()
{
    openForEntry();
    openList(4);
    // under its box, and the whole catalogue before anything is typed
    auto* name = control(u"Name4"_s);
    // The list's top-left corner sits at the box's bottom-left corner in global coordinates.
    QCOMPARE(list()->pos(), name->mapToGlobal(QPoint(0, name->height())));
    QCOMPARE(entries().size(), testsupport::catalogueRows().size());

    // Typing v leaves two entries; adding c2 narrows to one, which becomes current.
    QTest::keyClicks(name, u"v"_s);
    QCOMPARE(entries(),
             (QStringList { u"维生素C|东北 制药 厂|100 mg|大 瓶|2.00"_s, u"维生素C|天津药业|50mg|瓶|1.80"_s }));
    QTest::keyClicks(name, u"c2"_s);
    QCOMPARE(entries(), QStringList { u"维生素C|天津药业|50mg|瓶|1.80"_s });
    QCOMPARE(currentEntry(), 0);
    // Two backspaces take the text back to v and the two entries return.
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    QCOMPARE(entries().size(), 2);

    // a name part, as the input method commits it
    name->clear();
    commit(name, u"葡萄"_s);
    QCOMPARE(entries(), QStringList { u"葡萄糖注射液|双鹤|250ml|瓶|3.00"_s });
    // Text that matches nothing empties the list but leaves it open.
    commit(name, u"x"_s);
    QVERIFY(entries().isEmpty());
    QVERIFY(list()->isVisible());
}

void TestFindList::takingAnEntry_data()
{
    QTest::addColumn<EntryVariant>("variant");
    QTest::addColumn<QString>("purchasePrice");
    // Only the stored variant shows a purchase price, 5.10; the other expects an empty label.
    QTest::newRow("stored sale") << EntryVariant::stored() << u"5.10"_s;
    QTest::newRow("sale not stored") << EntryVariant::notStored() << QString();
}

void TestFindList::takingAnEntry()
{
    QFETCH(EntryVariant, variant);
    QFETCH(QString, purchasePrice);
    openForEntry(variant);
    // The quantity is set first so the total can be checked: 3 × 6.00 gives 18.00 in Money2.
    control(u"Number2"_s)->setText(u"3"_s);
    openList(2, u"am"_s);
    // three medicines named 阿莫西林: the clerk takes the second, which looking the name up would never give
    QCOMPARE(entries().size(), 3);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    QCOMPARE(currentEntry(), 1);
    // Taking the entry closes the list and moves to the quantity box, with no name lookup, so
    // Combo2 stays hidden.
    key(Qt::Key_Return);

    QVERIFY(!list()->isVisible());
    QCOMPARE(focusName(), u"Number2"_s);
    QVERIFY(!control<QListWidget>(u"Combo2"_s)->isVisible());
    const QStringList row { control(u"Name2"_s)->text(),   control(u"shang2"_s)->text(), control(u"Danjia2"_s)->text(),
                            control(u"Money2"_s)->text(),  control(u"Guige2"_s)->text(), control(u"Danwei2"_s)->text(),
                            control(u"leixing2"_s)->text() };
    QCOMPARE(row,
             (QStringList { u"阿莫西林"_s, u"石药集团"_s, u"6.00"_s, u"18.00"_s, u"0.5g*12"_s, u"盒"_s, u"片剂"_s }));
    // jinjia2 exists only in some windows; where present it shows the purchase price or nothing.
    if (auto* jinjia = m_window->findChild<QLabel*>(u"jinjia2"_s))
        QCOMPARE(jinjia->text(), purchasePrice);

    // the row goes on as one filled by a choice: the price below that medicine's purchase price is questioned
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"Danjia2"_s);
    control(u"Danjia2"_s)->setText(u"5.00"_s);
    // The below-purchase-price question is expected only where the variant shows that price; after
    // it is answered No, focus goes on to the date box.
    if (!purchasePrice.isEmpty())
        m_dialogs->expect(u"低于进价 5.10 ,是否修改?"_s, platform::Answer::No);
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"date2"_s);
    QCOMPARE(control(u"shang2"_s)->text(), u"石药集团"_s);

    // coming back to the name and leaving it unchanged keeps that medicine; a changed name is looked up again
    control(u"Name2"_s)->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Return);
    QVERIFY(!control<QListWidget>(u"Combo2"_s)->isVisible());
    QCOMPARE(control(u"shang2"_s)->text(), u"石药集团"_s);
    control(u"Name2"_s)->setFocus(Qt::MouseFocusReason);
    // Committing x and deleting it leaves the same text but counts as a change, so Return looks
    // the name up again: the choice list appears and the maker becomes the one the lookup gives.
    commit(control(u"Name2"_s), u"x"_s);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    QVERIFY(control<QListWidget>(u"Combo2"_s)->isVisible());
    QCOMPARE(control(u"shang2"_s)->text(), u"华北制药"_s);
}

void TestFindList::escapeLeavesTheBoxAsItWas()
{
    openForEntry();
    // A maker set before the list opens must survive Escape unchanged.
    control(u"shang1"_s)->setText(u"旧厂"_s);
    openList(1, u"维生"_s);
    // Text typed while the list is open is undone by Escape too, back to what the box held at F2.
    QTest::keyClicks(control(u"Name1"_s), u"xyz"_s);
    key(Qt::Key_Down);
    key(Qt::Key_Escape);

    QVERIFY(!list()->isVisible());
    QCOMPARE(focusName(), u"Name1"_s);
    QCOMPARE(control(u"Name1"_s)->text(), u"维生"_s);
    QCOMPARE(control(u"shang1"_s)->text(), u"旧厂"_s);
    QVERIFY(m_window->isVisible());
    // typing on is the box's again and opens nothing
    commit(control(u"Name1"_s), u"素"_s);
    QCOMPARE(control(u"Name1"_s)->text(), u"维生素"_s);
    QVERIFY(!list()->isVisible());
}

void TestFindList::opensAfterNoSuchMedicine()
{
    openForEntry();
    auto* name = control(u"Name3"_s);
    name->setFocus(Qt::MouseFocusReason);
    commit(name, u"维生素"_s);
    // Return on a name that matches no medicine raises this message and then opens the list on
    // what was typed.
    m_dialogs->expect(u"无此药品,请重新输入药品名!"_s);
    key(Qt::Key_Return);

    QCOMPARE(focusName(), u"Name3"_s);
    QVERIFY(list()->isVisible());
    QCOMPARE(name->text(), u"维生素"_s);
    QCOMPARE(entries().size(), 2);
    // Return takes the current first entry, filling in its full name and maker and moving on to
    // the quantity box.
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"Number3"_s);
    QCOMPARE(name->text(), u"维生素C"_s);
    QCOMPARE(control(u"shang3"_s)->text(), u"东北 制药 厂"_s);
    QVERIFY(!control<QListWidget>(u"Combo2"_s)->isVisible());
}

void TestFindList::takesTheMedicineAsItIsNow()
{
    openForEntry();
    openList(2, u"am"_s);
    key(Qt::Key_Down);
    // another desk changes the medicine while the list shows it
    platform::Database desk(m_scratch->path());
    // Changed on another connection after the list read its rows, with the second entry current.
    QVERIFY(desk.exec(u"UPDATE \"药品\" SET \"单价\" = '6.40', \"规格\" = '0.5g*24' WHERE \"代号\" = 'AMXL2'"_s));
    key(Qt::Key_Return);

    QCOMPARE(focusName(), u"Number2"_s);
    QCOMPARE(control(u"shang2"_s)->text(), u"石药集团"_s);
    // The taken values come from the medicine as stored now, not from the list's copy.
    QCOMPARE(control(u"Danjia2"_s)->text(), u"6.40"_s);
    QCOMPARE(control(u"Guige2"_s)->text(), u"0.5g*24"_s);
}

void TestFindList::aMedicineRemovedMeanwhile()
{
    openForEntry();
    openList(2, u"阿莫"_s);
    // The box now holds 阿莫西, and Down makes the second entry current.
    commit(control(u"Name2"_s), u"西"_s);
    key(Qt::Key_Down);
    platform::Database desk(m_scratch->path());
    // Removes the medicine that is current in the list.
    QVERIFY(desk.exec(u"DELETE FROM \"药品\" WHERE \"代号\" = 'AMXL2'"_s));
    m_dialogs->expect(u"此药品已被删除,请重新选择!"_s);
    key(Qt::Key_Return);

    // the list is there again, read anew, for what the box holds; nothing was taken
    QVERIFY(list()->isVisible());
    QCOMPARE(focusName(), u"Name2"_s);
    QCOMPARE(control(u"Name2"_s)->text(), u"阿莫西"_s);
    QCOMPARE(entries(), (QStringList { u"阿莫西林|华北制药|0.25g*24|盒|5.50"_s, u"阿莫西林||0.25g*36|盒|7.00"_s }));
    QCOMPARE(currentEntry(), 0);
    // Nothing was written into the row from the removed medicine.
    QVERIFY(control(u"shang2"_s)->text().isEmpty());
    // Esc still gives back what the box held before the list first opened
    key(Qt::Key_Escape);
    QVERIFY(!list()->isVisible());
    // Escape returns to 阿莫, the text at F2, not the 阿莫西 typed after it.
    QCOMPARE(control(u"Name2"_s)->text(), u"阿莫"_s);
}

void TestFindList::aCatalogueThatCannotBeRead()
{
    openForEntry();
    openList(2, u"am"_s);
    platform::Database desk(m_scratch->path());
    // Dropping the catalogue table makes the read on Return fail.
    QVERIFY(desk.exec(u"DROP TABLE \"药品\""_s));
    m_dialogs->expect(u"数据库错误，请检查数据库！"_s);
    key(Qt::Key_Return);

    // said, and nothing taken from what the list still showed
    QVERIFY(!list()->isVisible());
    QCOMPARE(focusName(), u"Name2"_s);
    // The row's boxes stay empty; nothing is copied from the rows the list still showed.
    QVERIFY(control(u"shang2"_s)->text().isEmpty());
    QVERIFY(control(u"Danjia2"_s)->text().isEmpty());
}

void TestFindList::pageKeysReachEveryEntry()
{
    // more entries than the list hands its view at once
    const int count = 250;
    for (int i = 0; i < count; ++i) {
        QVERIFY(m_scratch->db().exec(u"INSERT INTO \"药品\" (\"名称\", \"代号\", \"单价\") VALUES (?, ?, '1.00')"_s,
                                     { u"测试药%1"_s.arg(i), u"T%1"_s.arg(i) }));
    }
    openForEntry();
    openList(1, u"测试"_s);
    // PageUp from 249 landing on 240 shows a step of nine rows; count / 9 + 1 = 28 presses cover
    // 252 rows, enough to reach the last entry, 249.
    for (int i = 0; i < count / 9 + 1; ++i)
        key(Qt::Key_PageDown);
    QCOMPARE(currentEntry(), count - 1);
    key(Qt::Key_PageUp);
    QCOMPARE(currentEntry(), count - 10);
    key(Qt::Key_Return);
    QCOMPARE(control(u"Name1"_s)->text(), u"测试药%1"_s.arg(count - 10));
}

QTEST_MAIN(TestFindList)
#include "test_find_list.moc"
