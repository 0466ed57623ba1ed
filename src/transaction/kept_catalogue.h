#pragma once

#include "transaction/catalogue_index.h"

#include <memory>

namespace platform {
class Database;
}

namespace transaction {

/**
 * The find list's catalogue of the database, kept from one opening of the list to the next, in any entry window, for
 * as long as the program runs. Each call checks the catalogue (store::catalogueStamp()) and reads it again only when a
 * medicine was added, changed or removed since it was read, at this desk or at any other; a check that fails reads it
 * again too. nullptr when the catalogue cannot be read.
 *
 * The check is taken before the reading, never after it: a change made between the two is then in what was read but
 * not in the stamp kept with it, so the next check reads the catalogue once more instead of missing the change.
 */
std::shared_ptr<const CatalogueIndex> keptCatalogue(platform::Database& database);

} // namespace transaction
