/*
 * Hands out serial numbers from the first record of table 流水号. SerialTaking's constructor gets the
 * lock, read and write statements and prepares the write outside any lock. take() locks, reads the
 * record's place and serial, writes the serial plus one back and formats the serial it read.
 * takeSerialNumber() wraps one take in its own platform::Transaction and gives the text only after
 * the commit.
 */
#include "transaction/serial_number.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/numbers.h"
#include "transaction/amounts.h"

#include <QSqlError>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace transaction {

namespace {

const QString serialTable = u"流水号"_s;
const QString serialField = u"流水号"_s;
constexpr qsizetype serialDigits = 11;

} // namespace

QString FormatSerial(const QString& serial)
{
    // Example: "42" becomes "XH", nine zeros, "42" and "Q", 14 characters; a 12-character serial
    // comes back unchanged.
    if (serial.isEmpty() || serial.size() > serialDigits)
        return serial;
    return u"XH"_s + QString(serialDigits - serial.size(), u'0') + serial + u'Q';
}

SerialTaking::SerialTaking(platform::Database& database) : m_database(database)
{
    const auto statements = store::counterStatements(database, serialTable, serialField);
    if (!statements)
        return;
    m_lock = statements->lock;
    m_read = statements->read;
    // Made ready now, while nothing is locked: under the lock only the read, this write and the commit run.
    m_write = database.prepareKept(statements->write);
    // readiness stays Missing when the table's statements cannot be had and becomes WriteFailed
    // when the write cannot be prepared; take() returns it as it is.
    m_readiness = m_write->lastError().isValid() ? SerialOutcome::WriteFailed : SerialOutcome::Taken;
}

SerialTaking::~SerialTaking() = default;

SerialOutcome SerialTaking::take(QString& serialText)
{
    if (m_readiness != SerialOutcome::Taken)
        return m_readiness;
    // An empty lock statement is skipped; a failing one stops before anything is read.
    if (!m_lock.isEmpty() && !m_database.exec(m_lock))
        return SerialOutcome::WriteFailed;
    std::optional<QSqlQuery> read = m_database.select(m_read);
    if (!read)
        return SerialOutcome::WriteFailed;
    if (!read->next())
        return SerialOutcome::Missing;
    const QVariant place = read->value(0);
    const QString serial = read->value(1).toString();
    // The read's results are released before the write runs on the same connection.
    read->finish();
    if (!AdvanceSerial(place, serial))
        return SerialOutcome::WriteFailed;
    serialText = FormatSerial(serial);
    return SerialOutcome::Taken;
}

bool SerialTaking::AdvanceSerial(const QVariant& place, const QString& takenSerial)
{
    m_write->addBindValue(numberText(store::NumValue(takenSerial) + 1));
    m_write->addBindValue(place);
    // Exactly one row must change; none or several count as a failure.
    const bool written = m_write->exec() && m_write->numRowsAffected() == 1;
    if (!written)
        m_database.noteError(m_write->lastError().isValid() ? m_write->lastError().text()
                                                            : u"the serial number's record was not written"_s);
    // finish() lets the kept write be run again by a later take().
    m_write->finish();
    return written;
}

SerialOutcome takeSerialNumber(platform::Database& database, QString& serialText)
{
    SerialTaking serial(database);
    platform::Transaction transaction(database);
    if (!transaction.isActive())
        return SerialOutcome::WriteFailed;
    QString taken;
    const SerialOutcome outcome = serial.take(taken);
    if (outcome != SerialOutcome::Taken)
        return outcome;
    if (!transaction.commit())
        return SerialOutcome::WriteFailed;
    // serialText is set only after the commit, so any failure leaves it as it was.
    serialText = taken;
    return SerialOutcome::Taken;
}

} // namespace transaction
