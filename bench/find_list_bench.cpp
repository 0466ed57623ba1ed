// The find list (F2) over a catalogue of 100,000 medicines named as a wholesaler's are.
//
// Each key the clerk types must give a list ready to paint within one frame at 60 Hz (16 ms), for a 助记码 of one, two
// and four letters and for two characters of a name. A keystroke is timed from the key sent to the name box (a key
// press for a letter, an input method's commit for a Chinese character) until the list has been drawn: the search, the
// list's entries and the view's layout, and the painting on top. Then the list's opening (F2): the first one of the
// run, which reads the catalogue; one when the catalogue is unchanged since; one after another desk changed a medicine.
//
// Wall time and processor time are both given: on a busy machine only the processor time is the program's own.

#include "find_list_bench.h"

#include "bench_catalogue.h"
#include "find_catalogue.h"
#include "platform/database.h"
#include "store/mnemonic.h"
#include "store/mnemonic_column.h"
#include "store/schema.h"
#include "transaction/find_list_window.h"
#include "transaction/found_medicines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <ctime>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace bench {

namespace {

constexpr double frameMs = 16.0;

/** Wall and processor time of one thing timed. */
struct Lap
{
    double wallMs = 0;
    double cpuMs = 0;
};

Lap timed(const std::function<void()>& work)
{
    QElapsedTimer wall;
    const std::clock_t cpu = std::clock();
    wall.start();
    work();
    return { double(wall.nsecsElapsed()) / 1e6, double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC };
}

/** Mean and worst of many laps. */
class Laps
{
public:
    void add(const Lap& lap)
    {
        m_wall += lap.wallMs;
        m_cpu += lap.cpuMs;
        m_worst.wallMs = std::max(m_worst.wallMs, lap.wallMs);
        m_worst.cpuMs = std::max(m_worst.cpuMs, lap.cpuMs);
        ++m_count;
    }
    Lap mean() const { return m_count > 0 ? Lap { m_wall / m_count, m_cpu / m_count } : Lap {}; }
    Lap worst() const { return m_worst; }
    int count() const { return m_count; }

private:
    double m_wall = 0;
    double m_cpu = 0;
    Lap m_worst;
    int m_count = 0;
};

QString ms(double value)
{
    return QString::number(value, 'f', 2).rightJustified(8);
}

void report(const QString& what, const Laps& laps, const QString& note = {}, double limitMs = 0)
{
    out() << (u"  "_s + what).leftJustified(34) << ms(laps.mean().wallMs) << ms(laps.worst().wallMs)
          << ms(laps.mean().cpuMs) << ms(laps.worst().cpuMs) << u"  "_s << note;
    if (limitMs > 0)
        out() << (laps.worst().wallMs < limitMs ? u"  within %1 ms"_s : u"  OVER %1 ms"_s).arg(limitMs);
    out() << Qt::endl;
}

void heading(const QString& what)
{
    out() << what.leftJustified(34) << u"    mean   worst    mean   worst  (ms; wall, then processor)"_s << Qt::endl;
}

struct Keystrokes
{
    QString what;
    int letters = 0; ///< of the 助记码; 0 for two characters of the name
};

/** What the clerk types for the medicine: the first letters of its 助记码, or two characters from its name's middle. */
QString typedFor(const QString& name, const Keystrokes& keys)
{
    if (keys.letters > 0)
        return store::mnemonicOf(name).left(keys.letters).toLower();
    return name.size() >= 4 ? name.mid(1, 2) : name.left(2);
}

/** Medicines spread over the catalogue whose 助记码 is long enough for every case. */
QList<int> findTargets(int count)
{
    QList<int> targets;
    for (int i = 0; targets.size() < count; ++i) {
        const int medicine = int((qint64(i) * 7919) % medicineCount);
        if (store::mnemonicOf(namedMedicine(medicine)).size() >= 4)
            targets << medicine;
    }
    return targets;
}

/** One key as the clerk's keyboard delivers it: a letter pressed, or a character committed by the input method. */
void type(QLineEdit* box, QChar c)
{
    if (c.unicode() < 0x80) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c.toUpper().unicode() - u'A'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(QString(c));
    QApplication::sendEvent(box, &commit);
}

void press(QLineEdit* box, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

/** The list window as the entry windows have it: the box keeps the keyboard, the list follows its text. */
class Desk
{
public:
    explicit Desk(platform::Database& db) : m_box(new QLineEdit(&m_owner)), m_list(db, &m_owner)
    {
        m_list.attach(m_box, 1);
        m_owner.show();
        m_owner.activateWindow();
        m_box->setFocus();
        QApplication::processEvents();
        m_view = m_list.findChild<QAbstractItemView*>(u"FindView"_s);
    }

    QLineEdit* box() const { return m_box; }
    bool isOpen() const { return m_list.isVisible(); }
    /** F2, until the list is drawn. */
    Lap open()
    {
        return timed([this] {
            press(m_box, Qt::Key_F2);
            m_list.repaint();
        });
    }
    void close()
    {
        press(m_box, Qt::Key_Escape);
        QApplication::processEvents();
    }
    /** One key, until the list is drawn. */
    Lap key(QChar c)
    {
        return timed([this, c] {
            type(m_box, c);
            m_list.repaint();
        });
    }
    int found() const
    {
        const auto* model = m_view ? dynamic_cast<const transaction::FoundMedicines*>(m_view->model()) : nullptr;
        return model ? model->foundCount() : 0;
    }

private:
    QWidget m_owner;
    QLineEdit* m_box;
    transaction::FindListWindow m_list;
    QAbstractItemView* m_view = nullptr;
};

/** Another desk on the same database changes one medicine's price. */
bool changeElsewhere(const QString& location, int round)
{
    platform::Database other(location);
    return other.isOpen()
        && other.exec(u"UPDATE \"药品\" SET \"单价\" = ? WHERE \"代号\" = ?"_s,
                      { u"%1.25"_s.arg(round), u"%1"_s.arg(round * 997 % medicineCount, 6, 10, QLatin1Char('0')) });
}

bool benchOpening(Desk& desk, const QString& location)
{
    heading(u"opening the list (F2)"_s);
    Laps first;
    first.add(desk.open());
    if (!desk.isOpen())
        return false;
    report(u"first of the run"_s, first, u"reads the catalogue"_s);
    desk.close();
    Laps unchanged;
    for (int i = 0; i < 20; ++i) {
        unchanged.add(desk.open());
        desk.close();
    }
    report(u"catalogue unchanged"_s, unchanged, u"checks the catalogue"_s);
    Laps changed;
    for (int i = 0; i < 5; ++i) {
        if (!changeElsewhere(location, i + 1))
            return false;
        changed.add(desk.open());
        desk.close();
    }
    report(u"after another desk's change"_s, changed, u"reads the catalogue again"_s);
    return true;
}

void benchKeystrokes(Desk& desk)
{
    const QList<int> targets = findTargets(200);
    const Keystrokes cases[] = { { u"1-letter 助记码"_s, 1 },
                                 { u"2-letter 助记码"_s, 2 },
                                 { u"4-letter 助记码"_s, 4 },
                                 { u"2-character name part"_s, 0 } };
    heading(u"each keystroke, key to list drawn"_s);
    desk.open();
    for (const Keystrokes& keys : cases) {
        Laps laps;
        qint64 found = 0;
        for (const int target : targets) {
            desk.box()->clear();
            QApplication::processEvents();
            for (const QChar c : typedFor(namedMedicine(target), keys))
                laps.add(desk.key(c));
            found += desk.found();
        }
        report(keys.what, laps,
               u"%1 keys, %2 entries found at the end on average"_s.arg(laps.count()).arg(found / targets.size()),
               frameMs);
    }
    desk.close();
}

} // namespace

int benchFindList(const QString& location)
{
    platform::Database db(location);
    const bool made = db.isOpen() && store::createDeliveredContent(db);
    // the catalogue of a database made before there were codes
    if (!made || !db.exec(u"ALTER TABLE \"药品\" DROP COLUMN \"助记码\""_s) || !fillNamedCatalogue(db)) {
        out() << u"cannot fill the named catalogue: "_s << db.lastError() << Qt::endl;
        return 1;
    }
    out() << u"\nfind list over %1 medicines with names such as %2, %3, %4 (%5)\n"_s.arg(medicineCount)
                 .arg(namedMedicine(1), namedMedicine(2), namedMedicine(20), db.shownName());
    QString error;
    const Lap filling = timed([&db, &error] {
        if (!store::addMnemonicCodes(db))
            error = db.lastError();
    });
    if (!error.isEmpty()) {
        out() << u"cannot fill the codes: "_s << error << Qt::endl;
        return 1;
    }
    out() << u"助记码 of every medicine filled (first use of an old database): %1 ms wall, %2 ms processor\n"_s
                 .arg(filling.wallMs, 0, 'f', 0)
                 .arg(filling.cpuMs, 0, 'f', 0);

    Desk desk(db);
    if (!benchOpening(desk, location)) {
        out() << u"the list did not open: "_s << db.lastError() << Qt::endl;
        return 1;
    }
    benchKeystrokes(desk);
    return 0;
}

} // namespace bench
