#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace platform {
class Database;
}

namespace store {

/** Hashes a name given as a string or as a view of one alike, so that a name is looked up without a copy. */
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
};

/**
 * The sums of each medicine's sales, by the name stored with the sales, in UTF-8. Looked up once a record of a year
 * of sales: a hash that costs little over the names' bytes.
 */
using MedicineSums = std::unordered_map<std::string, double, NameHash, std::equal_to<>>;

/**
 * What the sales tally gathers from the records of one year that a statement hands it: the sums of the months " 1" …
 * " 12", the sum of the period and each medicine's sum in the period. Every sum adds NumValue(金额) one record after
 * the other, in the order the statement visits them, as numvalue_total() does.
 */
struct SalesTally
{
    QByteArray month; ///< the period's month text in UTF-8; empty for the whole year
    std::array<double, 12> months {};
    double periodSum = 0.0;
    MedicineSums* medicines = nullptr; ///< when given, each medicine's sum in the period is added to it
};

/**
 * Registers on an SQLite connection the aggregate numvalue_total(text), the sum of numvalue() over the rows, and
 * sales_tally(tally, month, medicine, amount), which adds the rows into a SalesTally bound to a statement.
 */
bool registerSalesAggregates(sqlite3* handle);

enum class TallyOutcome {
    Done,
    Unreadable, ///< the statement could not be prepared (no such table or column): nothing was added
    Failed, ///< reading broke off: part of the rows may have been added
};

/**
 * Runs a SELECT of salesTallyCall() on the SQLite connection, with the tally bound to its first placeholder and
 * `values` to the others.
 */
TallyOutcome runSalesTally(platform::Database& database, const QString& sql, const QStringList& values,
                           SalesTally& tally);

} // namespace store
