/*
 * Keeps one read catalogue for the whole run in a function-local static. While the database's path
 * and catalogue stamp are unchanged, it hands back that same shared index. Otherwise it reads the
 * catalogue into a new index, seals it and keeps that one in its place.
 */
#include "transaction/kept_catalogue.h"

#include "platform/database.h"
#include "store/catalogue_reading.h"

#include <optional>

namespace transaction {

namespace {

/** The one catalogue kept: a desk works on one database, so one is enough. */
struct Kept
{
    QString database;
    std::optional<store::CatalogueStamp> stamp;
    std::shared_ptr<const CatalogueIndex> index;
};

Kept& kept()
{
    static Kept catalogue;
    return catalogue;
}

} // namespace

std::shared_ptr<const CatalogueIndex> keptCatalogue(platform::Database& database)
{
    Kept& last = kept();
    const std::optional<store::CatalogueStamp> stamp = store::catalogueStamp(database);
    // Without a stamp nothing is reused, so a failed check always reads the catalogue again.
    if (stamp && last.index && last.database == database.path() && last.stamp == stamp)
        return last.index;
    auto index = std::make_shared<CatalogueIndex>();
    const bool read = store::readCatalogue(
        database, [&index](qint64 place, const store::MedicineTexts& medicine) { index->append(medicine, place); });
    if (!read)
        return nullptr;
    index->seal();
    last = { database.path(), stamp, index };
    return index;
}

} // namespace transaction
