#pragma once

namespace platform {
class Database;
}

namespace store {

/**
 * Makes the SQL function numvalue(text) available on the connection: NumValue of its argument, 0 for NULL, so that
 * sums over stored texts are worked out where the rows are. Registered once a connection on an SQLite file; on a
 * server it is a function of the database, made with its tables (or here, when missing, as ensureServerFunctions()
 * says). Later calls only check. An SQLite connection gets the aggregates of sales_aggregate.h with it. false when
 * the connection cannot take it.
 */
bool ensureNumValueFunction(platform::Database& database);

/**
 * On an SQLite file, makes the aggregate records_digest(value, ...) available on the connection: a 64-bit number worked
 * out from every value of every row it is given (type and content), which changes when any value of any row does,
 * whatever the rows' order. Registered once a connection, as ensureNumValueFunction(); a server needs none (its check
 * of a table is worked out otherwise). false when the connection cannot take it.
 */
bool ensureRecordsDigestFunction(platform::Database& database);

} // namespace store
