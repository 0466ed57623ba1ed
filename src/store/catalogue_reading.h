#pragma once

#include "store/medicine.h"

#include <QtGlobal>
#include <functional>
#include <optional>

namespace platform {
class Database;
}

namespace store {

/**
 * The state of the catalogue (table 药品) as a check of it found it. Two stamps of one database are equal only when no
 * record was added, changed or removed between the two checks, whichever connection wrote it. A check costs one pass
 * over the table inside the engine, a small part of reading it.
 */
struct CatalogueStamp
{
    qint64 records = 0;
    qint64 lastPlace = 0;
    qint64 digest = 0;

    bool operator==(const CatalogueStamp&) const = default;
};

/** Checks the catalogue; nullopt (with the database's lastError()) when it cannot be read. */
std::optional<CatalogueStamp> catalogueStamp(platform::Database& database);

/**
 * Hands every medicine of the catalogue to `take`, in stored order, with its place in that order (the key by which
 * readMedicineAt() finds it again); the texts are valid during the call only. A column the catalogue lacks reads as
 * the empty text. false (with the database's lastError()) when the catalogue cannot be read; `take` may have had some
 * medicines by then.
 */
bool readCatalogue(platform::Database& database, const std::function<void(qint64 place, const MedicineTexts&)>& take);

/** One medicine read again by its place in the stored order. */
struct MedicineRead
{
    enum class Outcome { Found, Gone, Failed };
    Outcome outcome = Outcome::Failed;
    Medicine medicine; ///< as the catalogue holds it now, when found
};

/** The medicine at that place as the catalogue holds it now: Gone when its record was removed meanwhile. */
MedicineRead readMedicineAt(platform::Database& database, qint64 place);

} // namespace store
