/*
 * Reads the medicine catalogue table in its stored order, and checks whether it has changed.
 * selection() matches the table's columns to the Medicine fields and puts the stored-order
 * expression first in the select list. readCatalogue streams every row through that list, and
 * readMedicineAt reads one row by its stored-order value. catalogueStamp reduces the table to a
 * record count, the highest order value and a digest.
 */
#include "store/catalogue_reading.h"

#include "platform/database.h"
#include "platform/text_rows.h"
#include "store/engine_sql.h"
#include "store/sql_functions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

const QString catalogue = u"药品"_s;

/** The catalogue's columns that a Medicine holds, as the table spells them, and where they go. */
struct Selection
{
    QString order; ///< the stored order's expression
    QString columns; ///< the select list: the order first, then the fields
    std::vector<size_t> fieldAt; ///< for each field selected, its place in medicineColumns()
};

std::optional<Selection> selection(platform::Database& database)
{
    const QStringList present = tableColumns(database, catalogue);
    Selection chosen;
    chosen.order = storedOrder(database, present);
    // No columns means the table is missing. An empty order means that, on SQLite, the columns
    // hide all three names of the rowid.
    if (present.isEmpty() || chosen.order.isEmpty()) {
        database.noteError(u"the catalogue %1 cannot be read in its stored order"_s.arg(catalogue));
        return std::nullopt;
    }
    QStringList list { chosen.order };
    for (size_t slot = 0; slot < medicineColumnCount; ++slot) {
        // field names compare without regard to letter case, as the engine's do
        for (const QString& spelled : present) {
            // A catalogue column that matches no field is left out. A field with no matching
            // column gets no entry in fieldAt, so its slot is never written.
            if (spelled.compare(QString::fromUtf16(medicineColumns()[slot].name), Qt::CaseInsensitive) == 0) {
                list << platform::quoteIdentifier(spelled);
                chosen.fieldAt.push_back(slot);
                break;
            }
        }
    }
    chosen.columns = list.join(u", "_s);
    return chosen;
}

void readTexts(const platform::TextRow& row, const Selection& chosen, MedicineTexts& texts)
{
    for (size_t i = 0; i < chosen.fieldAt.size(); ++i)
        texts[chosen.fieldAt[i]] = row.text(int(i) + 1);
}

} // namespace

std::optional<CatalogueStamp> catalogueStamp(platform::Database& database)
{
    const QStringList columns = tableColumns(database, catalogue);
    if (columns.isEmpty() || storedOrder(database, columns).isEmpty()) {
        database.noteError(u"the catalogue %1 cannot be checked"_s.arg(catalogue));
        return std::nullopt;
    }
    // The SQLite stamp query calls records_digest(), so that function must be registered first.
    if (!ensureRecordsDigestFunction(database))
        return std::nullopt;
    QSqlQuery query = database.prepare(tableStampQuery(database, catalogue, columns));
    if (!query.exec() || !query.next()) {
        database.noteError(query.lastError().text());
        return std::nullopt;
    }
    // An empty table gives 0, 0, 0 through the coalesce calls of the stamp query.
    return CatalogueStamp { query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong() };
}

bool readCatalogue(platform::Database& database, const std::function<void(qint64 place, const MedicineTexts&)>& take)
{
    const std::optional<Selection> chosen = selection(database);
    if (!chosen)
        return false;
    // One buffer serves every row. Each row writes the same slots, since fieldAt does not change,
    // so no value is left over from an earlier row, and slots without a column keep this initial
    // value.
    MedicineTexts texts {};
    return platform::readTextRows(
        database,
        u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(chosen->columns, engineTable(database, catalogue), chosen->order), {},
        [&](const platform::TextRow& row) {
            readTexts(row, *chosen, texts);
            // Column 0 holds the stored-order value, the place that readMedicineAt() later looks
            // up.
            take(row.integer(0), texts);
        });
}

MedicineRead readMedicineAt(platform::Database& database, qint64 place)
{
    MedicineRead read;
    const std::optional<Selection> chosen = selection(database);
    if (!chosen)
        return read;
    bool found = false;
    const bool ran = platform::readTextRows(
        database,
        u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(chosen->columns, engineTable(database, catalogue), chosen->order),
        { place }, [&](const platform::TextRow& row) {
            MedicineTexts texts {};
            readTexts(row, *chosen, texts);
            // Every slot is copied through its pointer to member, so a field without a column is
            // set from the fresh buffer's default slot.
            for (size_t slot = 0; slot < medicineColumnCount; ++slot)
                read.medicine.*medicineColumns()[slot].field = texts[slot].toString();
            found = true;
        });
    // Outcome stays Failed when the catalogue cannot be read or the query fails. It is Gone only
    // when the query ran and returned no row.
    if (ran)
        read.outcome = found ? MedicineRead::Outcome::Found : MedicineRead::Outcome::Gone;
    return read;
}

} // namespace store
