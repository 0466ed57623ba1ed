#include "store/sql_functions.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/number_bytes.h"
#include "store/sales_aggregate.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

constexpr char functionName[] = "numvalue";

void numValue(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    sqlite3_result_double(context, numValueOfUtf8(text, sqlite3_value_bytes(arguments[0])));
}

bool isRegistered(sqlite3* handle)
{
    sqlite3_stmt* probe = nullptr;
    const int outcome = sqlite3_prepare_v2(handle, "SELECT numvalue('')", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return outcome == SQLITE_OK;
}

} // namespace

bool ensureNumValueFunction(platform::Database& database)
{
    if (database.engine() == platform::Engine::PostgreSQL) {
        // made with the tables; a database made by hand gets it on first use
        QSqlQuery probe = database.prepare(u"SELECT to_regprocedure('numvalue(text)') IS NOT NULL"_s);
        if (!probe.exec() || !probe.next())
            return false;
        if (probe.value(0).toBool())
            return true;
        probe.finish();
        platform::Transaction transaction(database);
        return transaction.isActive() && createServerFunctions(database) && transaction.commit();
    }
    sqlite3* handle = database.handle();
    if (!handle) {
        database.noteError(u"the connection has no SQLite handle"_s);
        return false;
    }
    if (isRegistered(handle))
        return true;
    // numvalue() last: its presence tells that the aggregates are there as well
    const bool registered = registerSalesAggregates(handle)
        && sqlite3_create_function_v2(handle, functionName, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, numValue, nullptr, nullptr, nullptr)
            == SQLITE_OK;
    if (!registered) {
        database.noteError(QString::fromUtf8(sqlite3_errmsg(handle)));
        return false;
    }
    return true;
}

} // namespace store
