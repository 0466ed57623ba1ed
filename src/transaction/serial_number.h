#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform {
class Database;
}

namespace transaction {

/**
 * The serial as printed: "XH", the serial zero-padded to eleven digits, "Q" (14 characters) for a serial text of 1
 * to 11 characters; an empty text or one longer than 11 characters unchanged.
 */
QString FormatSerial(const QString& serial);

enum class SerialOutcome {
    Taken,
    Missing, ///< table 流水号 or its first record is not there; nothing was written
    WriteFailed, ///< nothing was written
};

/**
 * The serial number of a write in progress, taken in two steps so that other desks wait for it as briefly as can be:
 * made ready before the write's other statements, taken as its last statement before the commit. From the take on,
 * the serial's table stays locked for writing until the caller's transaction ends, so a serial is never handed out
 * twice, a write that is rolled back hands out none, and serials follow the order in which the writes were
 * committed. Made before the caller's transaction begins, taken within it.
 */
class SerialTaking final
{
public:
    /** Finds the table and readies the write; nothing is locked yet. */
    explicit SerialTaking(platform::Database& database);
    ~SerialTaking();
    SerialTaking(const SerialTaking&) = delete;
    SerialTaking& operator=(const SerialTaking&) = delete;

    /** Taken when take() can go ahead; otherwise what take() would give. */
    SerialOutcome readiness() const { return m_readiness; }
    /**
     * Formats the first record's 流水号 into serialText (FormatSerial) and writes back the number one higher
     * (AdvanceSerial). serialText is untouched unless Taken.
     */
    SerialOutcome take(QString& serialText);

private:
    /**
     * Writes the number at the start of the serial that was taken, plus one, into the record read, without leading
     * zeros or spaces: an empty or non-numeric serial writes 1. false when the record cannot be written.
     */
    bool AdvanceSerial(const QVariant& place, const QString& takenSerial);

    platform::Database& m_database;
    SerialOutcome m_readiness = SerialOutcome::Missing;
    QString m_lock;
    QString m_read;
    std::shared_ptr<QSqlQuery> m_write;
};

/**
 * Takes the next serial number on its own: SerialTaking in a write of its own, or in a savepoint of a caller's
 * transaction, so a serial is never handed out twice nor skipped by a failure.
 */
SerialOutcome takeSerialNumber(platform::Database& database, QString& serialText);

} // namespace transaction
