/*
 * Provides two SQLite aggregates and the runner for one of them. numvalue_total() adds numvalue()
 * of each row's text into a double held in SQLite's per-call aggregate context. sales_tally() adds
 * each row's amount into a SalesTally rather than returning a result. runSalesTally() binds that
 * tally as a pointer to the statement's first placeholder, so one pass over a year's records fills
 * the month sums, the period sum and, optionally, each medicine's sum. A tally statement prepares
 * only on a connection where registerSalesAggregates() has run.
 */
#include "store/sales_aggregate.h"

#include "platform/database.h"
#include "store/number_bytes.h"

#include <cstring>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

// The type a bound tally is known by: a statement's first value is taken for a tally only when bound as one.
constexpr char tallyType[] = "quenvale-sales-tally";

double valueOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return numValueOfUtf8(text, sqlite3_value_bytes(value));
}

/** 1 to 12 for the month texts " 1" … " 12" (NumText), 0 for any other. */
int monthNumber(const char* text, int bytes)
{
    // For example, " 7" (2 bytes) gives 7 and " 12" (3 bytes) gives 12. " 13", " 07" and "7" all
    // give 0.
    if (!text || text[0] != ' ')
        return 0;
    if (bytes == 2 && text[1] >= '1' && text[1] <= '9')
        return text[1] - '0';
    if (bytes == 3 && text[1] == '1' && text[2] >= '0' && text[2] <= '2')
        return 10 + (text[2] - '0');
    return 0;
}

void totalStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // SQLite zeroes this memory when it first allocates it, so the sum starts at 0.0 with no setup
    // step. A null pointer means that allocation failed.
    auto* sum = static_cast<double*>(sqlite3_aggregate_context(context, sizeof(double)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    *sum += valueOf(arguments[0]);
}

void totalFinal(sqlite3_context* context)
{
    // Size 0 allocates nothing, so when no row was stepped the pointer is null and the total is
    // 0.0 rather than NULL.
    const auto* sum = static_cast<double*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_double(context, sum ? *sum : 0.0);
}

void tallyStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // The pointer comes back only when it was bound with this same type string. A text, a number
    // or a pointer bound under another type reads as null and ends in the error.
    auto* tally = static_cast<SalesTally*>(sqlite3_value_pointer(arguments[0], tallyType));
    if (!tally) {
        sqlite3_result_error(context, "sales_tally() has no tally bound", -1);
        return;
    }
    const double value = valueOf(arguments[3]);
    const auto* month = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    const int monthBytes = sqlite3_value_bytes(arguments[1]);
    // The month sums take every row of the statement, whatever the period. A month text outside "
    // 1" … " 12" adds to none of them.
    if (const int m = monthNumber(month, monthBytes))
        tally->months[m - 1] += value;
    // With a period month set, only a row whose month bytes equal it goes on to the period and
    // medicine sums. For example, with period " 3", a row of month " 12" differs in length and is
    // skipped, although it has already counted in months.
    if (!tally->month.isEmpty()
        && (!month || monthBytes != tally->month.size() || std::memcmp(month, tally->month.constData(), monthBytes)))
        return;
    tally->periodSum += value;
    if (!tally->medicines)
        return;
    const auto* medicine = reinterpret_cast<const char*>(sqlite3_value_text(arguments[2]));
    // A NULL medicine is summed under the empty name, together with any empty text.
    const std::string_view name(medicine ? medicine : "",
                                medicine ? std::size_t(sqlite3_value_bytes(arguments[2])) : 0);
    // Looked up without a copy; a name met for the first time is copied into the sums.
    const auto found = tally->medicines->find(name);
    if (found != tally->medicines->end())
        found->second += value;
    else
        tally->medicines->emplace(name, value);
}

void tallyFinal(sqlite3_context* context)
{
    // The result is NULL because the caller reads the sums from the bound tally after stepping.
    sqlite3_result_null(context);
}

} // namespace

bool registerSalesAggregates(sqlite3* handle)
{
    return sqlite3_create_function_v2(handle, "numvalue_total", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr,
                                      totalStep, totalFinal, nullptr)
        == SQLITE_OK
        // it writes into memory the program hands it: never from a view or a trigger someone else wrote
        && sqlite3_create_function_v2(handle, "sales_tally", 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                      tallyStep, tallyFinal, nullptr)
        == SQLITE_OK;
}

TallyOutcome runSalesTally(platform::Database& database, const QString& sql, const QStringList& values,
                           SalesTally& tally)
{
    sqlite3* handle = database.handle();
    if (!handle) {
        database.noteError(u"the connection has no SQLite handle"_s);
        return TallyOutcome::Failed;
    }
    sqlite3_stmt* statement = nullptr;
    // A failed prepare means no row was visited, hence Unreadable. Finalizing a null statement
    // does nothing.
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        database.noteError(QString::fromUtf8(sqlite3_errmsg(handle)));
        sqlite3_finalize(statement);
        return TallyOutcome::Unreadable;
    }
    // Placeholder 1 takes the tally and `values` fill 2 onwards, so the tally's ? must come first
    // in the SQL. No destructor is given because the tally is the caller's and outlives the
    // statement, which is finalized before returning.
    bool bound = sqlite3_bind_pointer(statement, 1, &tally, tallyType, nullptr) == SQLITE_OK;
    for (int i = 0; bound && i < values.size(); ++i) {
        const QByteArray value = values.at(i).toUtf8();
        bound
            = sqlite3_bind_text(statement, i + 2, value.constData(), int(value.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int stepped = SQLITE_ERROR;
    if (bound) {
        // Each row is discarded: the sums are gathered inside tallyStep while stepping.
        // SQLITE_DONE means every row was read.
        while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) { }
    }
    // A failed bind leaves `stepped` at SQLITE_ERROR, so it is reported as Failed even though no
    // row was read.
    if (stepped != SQLITE_DONE)
        database.noteError(QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_finalize(statement);
    return stepped == SQLITE_DONE ? TallyOutcome::Done : TallyOutcome::Failed;
}

} // namespace store
