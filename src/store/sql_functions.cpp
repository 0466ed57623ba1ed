#include "store/sql_functions.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/numbers.h"

#include <QString>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

constexpr char functionName[] = "numvalue";
constexpr char digestName[] = "records_digest";

// Stored amounts are plain decimals such as "1234.50". For those the exact value is the integer of all their digits
// divided by a power of ten; with at most 15 digits and 22 decimals both are exact doubles, and the one division
// rounds once, to the same double as NumValue's correctly rounded reading. Any other text goes to NumValue.
std::optional<double> plainDecimal(const char* text, int bytes)
{
    constexpr int mostDigits = 15;
    static constexpr double powersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    qint64 digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool point = false;
    for (int i = 0; i < bytes; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digitCount > mostDigits)
                return std::nullopt;
            digits = digits * 10 + (c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    return double(digits) / powersOfTen[decimals];
}

void numValue(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int bytes = sqlite3_value_bytes(arguments[0]);
    if (!text) {
        sqlite3_result_double(context, 0.0);
        return;
    }
    if (const auto plain = plainDecimal(text, bytes)) {
        sqlite3_result_double(context, *plain);
        return;
    }
    // Short ASCII texts reach NumValue widened on the stack, without an allocation a row.
    constexpr int stackChars = 64;
    if (bytes <= stackChars) {
        char16_t wide[stackChars];
        int i = 0;
        while (i < bytes && static_cast<unsigned char>(text[i]) < 0x80) {
            wide[i] = char16_t(text[i]);
            ++i;
        }
        if (i == bytes) {
            sqlite3_result_double(context, NumValue(QString::fromRawData(reinterpret_cast<const QChar*>(wide), i)));
            return;
        }
    }
    sqlite3_result_double(context, NumValue(QString::fromUtf8(text, bytes)));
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
    const int outcome = sqlite3_create_function_v2(handle, function.name, function.arguments,
                                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                                   function.scalar, function.step, function.final, nullptr);
    if (outcome != SQLITE_OK) {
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
    return registerOnce(database, { functionName, 1, "SELECT numvalue('')", numValue, nullptr, nullptr });
}

bool ensureRecordsDigestFunction(platform::Database& database)
{
    if (database.engine() == platform::Engine::PostgreSQL)
        return true;
    return registerOnce(database, { digestName, -1, "SELECT records_digest(1)", nullptr, digestStep, digestFinal });
}

} // namespace store
