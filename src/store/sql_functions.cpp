#include "store/sql_functions.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/number_bytes.h"
#include "store/sales_aggregate.h"

#include <QString>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

constexpr char functionName[] = "numvalue";
constexpr char digestName[] = "records_digest";

void numValue(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    sqlite3_result_double(context, numValueOfUtf8(text, sqlite3_value_bytes(arguments[0])));
}

bool isRegistered(sqlite3* handle, const char* probeStatement)
{
    sqlite3_stmt* probe = nullptr;
    const int outcome = sqlite3_prepare_v2(handle, probeStatement, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return outcome == SQLITE_OK;
}

constexpr quint64 multiplier = 0x9e3779b97f4a7c15ULL;

// Not a hash against someone who sets out to collide two rows, which a desk's check of its own catalogue need not
// be: a fast one, eight bytes a step.
quint64 hashBytes(quint64 hash, const unsigned char* bytes, int count)
{
    quint64 word = 0;
    for (; count >= 8; bytes += 8, count -= 8) {
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
    }
    word = quint64(count) << 56;
    if (count > 0)
        std::memcpy(&word, bytes, size_t(count));
    hash = (hash ^ word) * multiplier;
    return hash ^ (hash >> 29);
}

// Spreads the bits of a row's hash over the whole word, so that a sum of rows cancels nothing by accident.
quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A row adds its own hash to the sum (wrapping), so the digest does not depend on the order rows are visited in.
void digestStep(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    auto* sum = static_cast<quint64*>(sqlite3_aggregate_context(context, sizeof(quint64)));
    if (!sum)
        return;
    quint64 hash = 0;
    for (int i = 0; i < count; ++i) {
        // the type and the length keep a value from running into the next one
        const int type = sqlite3_value_type(arguments[i]);
        if (type == SQLITE_NULL) {
            hash = (hash ^ quint64(SQLITE_NULL)) * multiplier;
            continue;
        }
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(arguments[i]));
        const int length = sqlite3_value_bytes(arguments[i]);
        hash = (hash ^ (quint64(type) << 32 | quint32(length))) * multiplier;
        hash = hashBytes(hash, bytes, length);
    }
    *sum += mix(hash);
}

void digestFinal(sqlite3_context* context)
{
    const auto* sum = static_cast<quint64*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_int64(context, sum ? static_cast<sqlite3_int64>(*sum) : 0);
}

/** What makes one function of the program's on a connection to a file. */
struct FileFunction
{
    const char* name;
    int arguments; ///< -1: any number
    const char* probe; ///< a statement that prepares only where the function is there
    void (*scalar)(sqlite3_context*, int, sqlite3_value**);
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
    bool (*companions)(sqlite3*); ///< registers the functions that come with it; may be null
};

bool registerOnce(platform::Database& database, const FileFunction& function)
{
    sqlite3* handle = database.handle();
    if (!handle) {
        database.noteError(u"the connection has no SQLite handle"_s);
        return false;
    }
    if (isRegistered(handle, function.probe))
        return true;
    // the function last: its presence tells that its companions are there as well
    const bool registered = (!function.companions || function.companions(handle))
        && sqlite3_create_function_v2(handle, function.name, function.arguments,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, function.scalar,
                                      function.step, function.final, nullptr)
            == SQLITE_OK;
    if (!registered) {
        database.noteError(QString::fromUtf8(sqlite3_errmsg(handle)));
        return false;
    }
    return true;
}

} // namespace

bool ensureNumValueFunction(platform::Database& database)
{
    // made with the tables; a database made by hand gets it on first use
    if (database.engine() == platform::Engine::PostgreSQL)
        return ensureServerFunctions(database);
    return registerOnce(
        database, { functionName, 1, "SELECT numvalue('')", numValue, nullptr, nullptr, registerSalesAggregates });
}

bool ensureRecordsDigestFunction(platform::Database& database)
{
    if (database.engine() == platform::Engine::PostgreSQL)
        return true;
    return registerOnce(database,
                        { digestName, -1, "SELECT records_digest(1)", nullptr, digestStep, digestFinal, nullptr });
}

} // namespace store
