#include "store/engine_sql.h"

#include "platform/database.h"
#include "store/numbers.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

using platform::Engine;

bool onServer(const platform::Database& database)
{
    return database.engine() == Engine::PostgreSQL;
}

// The server's ordering column: a name with a space, which no column the program declares has.
const QString orderColumn = u"stored order"_s;

// Latin letters only, as the lookups compare: every other character is compared exactly.
QString foldLatin(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return folded;
}

QString foldLatinSql(const QString& expression)
{
    return u"translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"_s.arg(expression);
}

// Readers go on; a second writer waits until the first one's transaction ends.
QString writeLockStatement(const QString& quotedTable)
{
    return u"LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE"_s.arg(quotedTable);
}

QString textLiteral(QString text)
{
    text.replace(u'\'', u"''"_s);
    return u'\'' + text + u'\'';
}

std::optional<QStringList> firstColumn(platform::Database& database, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = database.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return std::nullopt;
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    return found;
}

/** The server's name of an existing table, found in any Latin letter case; empty when there is none. */
QString existingServerTable(platform::Database& database, const QString& table)
{
    const QString tables = u"SELECT relname FROM pg_catalog.pg_class WHERE relnamespace = "
                           u"to_regnamespace(current_schema())::oid AND relkind IN ('r', 'p') AND "_s;
    // The name as given first, answered from the catalogue's index; a shortened name is made of folded letters.
    const QString identifier = serverIdentifier(table);
    const auto exact = firstColumn(database, tables + u"relname = ?"_s, { identifier });
    const bool otherSpellings = identifier == table && std::any_of(table.cbegin(), table.cend(), [](QChar c) {
                                    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
                                });
    if (!exact || !exact->isEmpty() || !otherSpellings)
        return exact && !exact->isEmpty() ? exact->first() : QString();
    const auto found
        = firstColumn(database, tables + foldLatinSql(u"relname"_s) + u" = ? ORDER BY relname"_s, { foldLatin(table) });
    return found && !found->isEmpty() ? found->first() : QString();
}

/** Whether the server reads an SQL function's body as the function is made (from version 14 on). */
std::optional<bool> makesStandardBodies(platform::Database& database)
{
    const auto version = firstColumn(database, u"SELECT current_setting('server_version_num')"_s, {});
    if (!version || version->isEmpty())
        return std::nullopt;
    return version->first().toInt() >= 140000;
}

/** true when numvalue() has a body the server read as it was made, which names the functions it calls for good. */
bool numValueResolvedWhenMade(platform::Database& database)
{
    const auto found
        = firstColumn(database, u"SELECT prosrc = '' FROM pg_proc WHERE oid = to_regprocedure('numvalue(text)')"_s, {});
    return found && !found->isEmpty() && found->first() == u"true"_s;
}

} // namespace

QString serverIdentifier(const QString& name)
{
    if (name.toUtf8().size() <= serverIdentifierBytes)
        return name;
    const QString folded = foldLatin(name);
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash(folded.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const qsizetype room = serverIdentifierBytes - 1 - hash.size();
    QString prefix;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < folded.size();) {
        const qsizetype width = folded.at(i).isHighSurrogate() && i + 1 < folded.size() ? 2 : 1;
        const QString character = folded.mid(i, width);
        const qsizetype size = character.toUtf8().size();
        if (bytes + size > room)
            break;
        prefix += character;
        bytes += size;
        i += width;
    }
    return prefix + u'~' + hash;
}

QString engineTable(platform::Database& database, const QString& table)
{
    if (!onServer(database))
        return platform::quoteIdentifier(table);
    const QString existing = existingServerTable(database, table);
    return platform::quoteIdentifier(existing.isEmpty() ? serverIdentifier(table) : existing);
}

QString engineIndex(const platform::Database& database, const QString& index)
{
    return platform::quoteIdentifier(onServer(database) ? serverIdentifier(index) : index);
}

bool tableExists(platform::Database& database, const QString& table)
{
    if (onServer(database))
        return !existingServerTable(database, table).isEmpty();
    // sqlite_master compares names without regard to ASCII letter case, as the engine does for table names.
    const auto found = firstColumn(
        database, u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"_s, { table });
    return found && !found->isEmpty();
}

QString existingEngineTable(platform::Database& database, const QString& table)
{
    if (!onServer(database))
        return tableExists(database, table) ? platform::quoteIdentifier(table) : QString();
    const QString existing = existingServerTable(database, table);
    return existing.isEmpty() ? QString() : platform::quoteIdentifier(existing);
}

QStringList tableColumns(platform::Database& database, const QString& table)
{
    if (!onServer(database))
        return firstColumn(database, u"SELECT name FROM pragma_table_info(?) ORDER BY cid"_s, { table })
            .value_or(QStringList());
    const QString existing = existingServerTable(database, table);
    if (existing.isEmpty())
        return {};
    QStringList columns = firstColumn(database,
                                      u"SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND "
                                      u"attnum > 0 AND NOT attisdropped ORDER BY attnum"_s,
                                      { platform::quoteIdentifier(existing) })
                              .value_or(QStringList());
    columns.removeAll(orderColumn);
    return columns;
}

std::optional<QStringList> tableNames(platform::Database& database)
{
    std::optional<QStringList> names;
    if (onServer(database)) {
        QSqlQuery query = database.prepare(
            u"SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c JOIN pg_namespace n ON "
            u"n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r'"_s);
        if (!query.exec())
            return std::nullopt;
        names.emplace();
        while (query.next()) {
            const QString engineName = query.value(0).toString();
            const QString comment = query.value(1).toString();
            // a shortened name keeps the whole one in its comment; a comment someone else wrote is not taken
            names->append(!comment.isEmpty() && serverIdentifier(comment) == engineName ? comment : engineName);
        }
    } else {
        names = firstColumn(
            database,
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s, {});
    }
    if (names)
        names->sort();
    return names;
}

bool indexExists(platform::Database& database, const QString& index)
{
    const auto found = onServer(database)
        ? firstColumn(database, u"SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"_s,
                      { serverIdentifier(index) })
        : firstColumn(database, u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"_s,
                      { index });
    return found && !found->isEmpty();
}

QStringList indexNames(platform::Database& database)
{
    const auto names = onServer(database)
        ? firstColumn(database, u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"_s, {})
        : firstColumn(database, u"SELECT name FROM sqlite_master WHERE type = 'index'"_s, {});
    QStringList quoted;
    for (const QString& name : names.value_or(QStringList()))
        quoted << platform::quoteIdentifier(name);
    return quoted;
}

QString indexedTable(platform::Database& database, const QString& index)
{
    const auto found = onServer(database)
        ? firstColumn(database,
                      u"SELECT tablename FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"_s,
                      { serverIdentifier(index) })
        : firstColumn(database,
                      u"SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"_s,
                      { index });
    return found && !found->isEmpty() ? found->first() : QString();
}

QStringList createTableStatements(platform::Database& database, const QString& table, const QStringList& columns)
{
    QStringList declared;
    for (const auto& column : columns)
        declared << platform::quoteIdentifier(column) + u" TEXT"_s;
    if (!onServer(database))
        return { u"CREATE TABLE %1 (%2)"_s.arg(platform::quoteIdentifier(table), declared.join(u',')) };
    const QString identifier = serverIdentifier(table);
    // Last, so that an INSERT without a column list fills the text columns. Its sequence and index are named with a
    // space, out of the names units and clerks can have.
    declared.append(u"%1 bigint GENERATED ALWAYS AS IDENTITY (SEQUENCE NAME %2) CONSTRAINT %3 PRIMARY KEY"_s.arg(
        platform::quoteIdentifier(orderColumn), platform::quoteIdentifier(serverIdentifier(table + u" 顺序"_s)),
        platform::quoteIdentifier(serverIdentifier(table + u" 顺序键"_s))));
    QStringList statements { u"CREATE TABLE %1 (%2)"_s.arg(platform::quoteIdentifier(identifier),
                                                           declared.join(u',')) };
    if (identifier != table)
        statements << u"COMMENT ON TABLE %1 IS %2"_s.arg(platform::quoteIdentifier(identifier), textLiteral(table));
    return statements;
}

QString storedOrder(const platform::Database& database, const QStringList& columns)
{
    if (onServer(database))
        return platform::quoteIdentifier(orderColumn);
    // A column may carry one of the names of SQLite's stored order and hide it; any of the three reaches it.
    for (const QString& candidate : { u"rowid"_s, u"_rowid_"_s, u"oid"_s }) {
        if (std::none_of(columns.cbegin(), columns.cend(), [&](const QString& c) { return foldLatin(c) == candidate; }))
            return candidate;
    }
    return {};
}

QString returningStoredOrder(const platform::Database& database)
{
    return onServer(database) ? u" RETURNING "_s + platform::quoteIdentifier(orderColumn) : QString();
}

std::optional<qint64> insertedOrder(const platform::Database& database, QSqlQuery& insert)
{
    if (!onServer(database))
        return insert.lastInsertId().toLongLong();
    if (!insert.next())
        return std::nullopt;
    return insert.value(0).toLongLong();
}

QString equalsIgnoringLatinCase(const platform::Database& database, const QString& quotedColumn)
{
    if (onServer(database))
        return foldLatinSql(quotedColumn) + u" = "_s + foldLatinSql(u"?"_s);
    // The collation on the right-hand side lets the lookup use an index declared COLLATE NOCASE on the column.
    return quotedColumn + u" = ? COLLATE NOCASE"_s;
}

QString latinFolded(const platform::Database& database, const QString& expression)
{
    // SQLite's own lower() folds A to Z only; a server's folds every letter its locale knows.
    return onServer(database) ? foldLatinSql(expression) : u"lower(%1)"_s.arg(expression);
}

QString createLookupIndexStatement(const platform::Database& database, const QString& index, const QString& table,
                                   const QString& column)
{
    const QString quotedColumn = platform::quoteIdentifier(column);
    return u"CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)"_s.arg(
        engineIndex(database, index), platform::quoteIdentifier(onServer(database) ? serverIdentifier(table) : table),
        onServer(database) ? u"("_s + foldLatinSql(quotedColumn) + u")"_s : quotedColumn + u" COLLATE NOCASE"_s);
}

QString saleDateIndexTail(const platform::Database& database)
{
    // An SQLite index keeps equal keys in rowid order by itself.
    return onServer(database) ? u", "_s + platform::quoteIdentifier(orderColumn) : QString();
}

QString tableStampQuery(platform::Database& database, const QString& table, const QStringList& columns)
{
    const QString order = storedOrder(database, columns);
    if (onServer(database))
        return u"SELECT count(*), coalesce(max(%1), 0), CAST(coalesce(sum(CAST(CAST(xmin AS text) AS bigint)), 0) AS "
               u"bigint) "
               u"FROM %2"_s.arg(order, engineTable(database, table));
    QStringList values { order };
    for (const QString& column : columns)
        values << platform::quoteIdentifier(column);
    return u"SELECT count(*), coalesce(max(%1), 0), coalesce(records_digest(%2), 0) FROM %3"_s.arg(
        order, values.join(u", "_s), engineTable(database, table));
}

QString numValueTotal(const platform::Database& database, const QString& expression)
{
    // Both add the values one by one as they come, with no compensation. The file's is the program's own, not
    // SQLite's total(), which compensates from SQLite 3.43 on; the sales tally adds the same way.
    if (!onServer(database))
        return u"numvalue_total(%1)"_s.arg(expression);
    return u"coalesce(sum(numvalue(%1)), 0)"_s.arg(expression);
}

namespace {

const QStringList saleKeys { u"交易年"_s, u"交易月"_s, u"交易药品名"_s, u"金额"_s };

// Named through the table: an unqualified name in double quotes that names no column would be taken for a text, and
// a table without the columns would sum to 0 instead of failing.
QString saleColumn(const QString& name)
{
    return u"sale."_s + platform::quoteIdentifier(name);
}

// Compared by their bytes, in the collation of the server's sale-sums index, which then gives the rows in that order
// and with their values (saleSumsIndexKey()): the sums need no sort.
QString bytes(const QString& name)
{
    return saleColumn(name) + u" COLLATE \"C\""_s;
}

/** The condition that picks the span's records (statement text), with " WHERE " in front; empty for a whole table. */
QString spanCondition(const platform::Database& database, SalesSpan span)
{
    const bool server = onServer(database);
    const auto compared = [server](const QString& name) {
        return (server ? bytes(name) : saleColumn(name)) + u" = ?"_s;
    };
    if (span == SalesSpan::Whole)
        return {};
    QString condition = u" WHERE "_s + compared(saleKeys.at(0));
    if (span == SalesSpan::Month)
        condition += u" AND "_s + compared(saleKeys.at(1));
    return condition;
}

/** How a server's records of a span come (orderedSaleRows()). */
struct SaleRows
{
    QString grouped; ///< the column whose text each row gives as `grouped`, or none
    bool groupedFirst = false; ///< the rows ordered by that text first, then as a file adds them
};

/**
 * A server's records of the span as a query of their own (statement text) in the order a file adds them, giving the
 * value numvalue() reads from 金额 as `amount`. A server reads in whatever order its plan takes; the aggregate above
 * takes the rows as they come.
 */
QString orderedSaleRows(const platform::Database& database, const QString& quotedTable, SalesSpan span,
                        const SaleRows& rows)
{
    QStringList order;
    if (rows.groupedFirst)
        order << bytes(rows.grouped) + u" NULLS FIRST"_s;
    if (span != SalesSpan::Whole) {
        for (const QString& key : saleKeys)
            order << bytes(key) + u" NULLS FIRST"_s;
    }
    order << saleColumn(orderColumn);
    // OFFSET 0 keeps them a query of their own, whose order the server keeps; a parallel plan, which would share them
    // among workers, cannot take numvalue().
    return u"SELECT "_s + (rows.grouped.isEmpty() ? QString() : bytes(rows.grouped) + u" AS grouped, "_s)
        + u"numvalue("_s + saleColumn(saleKeys.at(3)) + u") AS amount FROM "_s + quotedTable + u" AS sale"_s
        + spanCondition(database, span) + u" ORDER BY "_s + order.join(u", "_s) + u" OFFSET 0"_s;
}

} // namespace

QString salesSumQuery(const platform::Database& database, const QString& quotedTable, SalesSpan span,
                      const QString& byColumn)
{
    if (!onServer(database)) {
        // A file adds as it visits: a period through the sale-sums index, which holds every column the sum reads, a
        // whole table as stored, not through that index, which would be smaller to read.
        Q_ASSERT(byColumn.isEmpty());
        return u"SELECT "_s + numValueTotal(database, saleColumn(saleKeys.at(3))) + u" FROM "_s + quotedTable
            + u" AS sale"_s + (span == SalesSpan::Whole ? u" NOT INDEXED"_s : spanCondition(database, span));
    }
    const QString rows
        = u"("_s + orderedSaleRows(database, quotedTable, span, { byColumn, !byColumn.isEmpty() }) + u") AS ordered"_s;
    if (byColumn.isEmpty())
        return u"SELECT coalesce(sum(ordered.amount), 0) FROM "_s + rows;
    // The groups are asked for in the order the rows come in, the same collation and the empty text first: the
    // server then takes each group's rows as they come, where a sort of its own would mix the order of equal keys.
    return u"SELECT ordered.grouped, sum(ordered.amount) FROM "_s + rows
        + u" GROUP BY ordered.grouped ORDER BY ordered.grouped NULLS FIRST"_s;
}

QString monthSumsQuery(const platform::Database& database, const QString& quotedTable, SalesSpan span)
{
    Q_ASSERT(onServer(database));
    // One read of the year, each sum picking its records as they come: those of a month are the month's period in
    // its own order, as the year's index order holds them in a row.
    QStringList sums;
    for (int m = 1; m <= 12; ++m)
        sums << u"sum(ordered.amount) FILTER (WHERE ordered.grouped = '%1')"_s.arg(NumText(m));
    sums << u"sum(ordered.amount)"_s
            + (span == SalesSpan::Month ? u" FILTER (WHERE ordered.grouped = ?)"_s : QString());
    for (QString& sum : sums)
        sum = u"coalesce("_s + sum + u", 0)"_s;
    return u"SELECT "_s + sums.join(u", "_s) + u" FROM ("_s
        + orderedSaleRows(database, quotedTable, SalesSpan::Year, { saleKeys.at(1), false }) + u") AS ordered"_s;
}

QString saleSumsIndexKey(platform::Database& database, const QStringList& columns)
{
    QStringList key;
    for (const QString& column : columns)
        key << platform::quoteIdentifier(column);
    // An SQLite index keeps equal keys in rowid order by itself.
    if (!onServer(database) || columns.isEmpty())
        return key.join(u", "_s);
    for (QString& column : key)
        column += u" COLLATE \"C\" NULLS FIRST"_s;
    key << platform::quoteIdentifier(orderColumn);
    if (numValueResolvedWhenMade(database))
        key << u"numvalue(%1)"_s.arg(platform::quoteIdentifier(columns.last()));
    return key.join(u", "_s);
}

QStringList bytewiseIndexNames(platform::Database& database)
{
    if (!onServer(database))
        return indexNames(database);
    // from the collations the catalogue keeps: the index's definition as text takes the server many times longer
    const auto names
        = firstColumn(database,
                      u"SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE "
                      u"c.relnamespace = to_regnamespace(current_schema())::oid AND CAST(CAST("
                      u"'pg_catalog.\"C\"' AS regcollation) AS oid) = ANY (CAST(i.indcollation AS oid[]))"_s,
                      {});
    QStringList quoted;
    for (const QString& name : names.value_or(QStringList()))
        quoted << platform::quoteIdentifier(name);
    return quoted;
}

QString salesTallyCall(const platform::Database& database, const QString& month, const QString& medicine,
                       const QString& amount)
{
    if (onServer(database))
        return {};
    return u"sales_tally(?, %1, %2, %3)"_s.arg(month, medicine, amount);
}

bool markLayoutVersion(platform::Database& database)
{
    return onServer(database) || database.exec(u"PRAGMA user_version = 1"_s);
}

bool lockTableForWrite(platform::Database& database, const QString& table)
{
    return !onServer(database) || database.exec(writeLockStatement(engineTable(database, table)));
}

int recordsPerInsert(const platform::Database& database)
{
    return onServer(database) ? 200 : 1;
}

std::optional<CounterStatements> counterStatements(platform::Database& database, const QString& table,
                                                   const QString& column)
{
    const QString quotedTable = existingEngineTable(database, table);
    if (quotedTable.isEmpty())
        return std::nullopt;
    const QString order = storedOrder(database, onServer(database) ? QStringList() : tableColumns(database, table));
    if (order.isEmpty())
        return std::nullopt;
    const QString quotedColumn = platform::quoteIdentifier(column);
    return CounterStatements {
        onServer(database) ? writeLockStatement(quotedTable) : QString(),
        u"SELECT %1, %2 FROM %3 ORDER BY %1 LIMIT 1"_s.arg(order, quotedColumn, quotedTable),
        u"UPDATE %1 SET %2 = ? WHERE %3 = ?"_s.arg(quotedTable, quotedColumn, order),
    };
}

bool readConsistently(platform::Database& database)
{
    return !onServer(database) || database.exec(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"_s);
}

bool createServerFunctions(platform::Database& database)
{
    if (!onServer(database))
        return true;
    // NumValue read the slow way: the blanks dropped, sign, digits, point, digits and an exponent with digits taken
    // from the front, the text so made read as a double; too large gives the largest double of its sign, too small 0.
    // Its EXCEPTION block is a subtransaction, which a parallel worker cannot start: it and numvalue(), which calls
    // it, are marked unsafe for them, or a scan the server shares among workers would fail at the first odd text.
    static const QString parse = uR"sql(
CREATE OR REPLACE FUNCTION numvalue_read(t text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE PARALLEL UNSAFE
AS $body$
DECLARE
    s text := translate(t, E' \t\n', '');
    m text[];
    e text[];
    exponent bigint := 0;
    digits text;
    v double precision;
BEGIN
    m := regexp_match(s, '^([+-]?)([0-9]*)(\.([0-9]*))?(.*)$', 's');
    IF m[2] = '' AND coalesce(m[4], '') = '' THEN
        RETURN 0;
    END IF;
    e := regexp_match(m[5], '^[eE]([+-]?)([0-9]+)', 's');
    IF e IS NOT NULL THEN
        exponent := CASE WHEN length(ltrim(e[2], '0')) > 7 THEN 1000000
                         ELSE least(CAST('0' || e[2] AS bigint), 1000000) END;
        IF e[1] = '-' THEN
            exponent := -exponent;
        END IF;
    END IF;
    BEGIN
        v := CAST(CASE WHEN m[1] = '-' THEN '-' ELSE '' END || CASE WHEN m[2] = '' THEN '0' ELSE m[2] END
                  || CASE WHEN coalesce(m[4], '') = '' THEN '' ELSE '.' || m[4] END || 'e' || exponent
                  AS double precision);
    EXCEPTION WHEN numeric_value_out_of_range THEN
        digits := ltrim(m[2] || coalesce(m[4], ''), '0');
        IF digits = '' OR length(m[2]) - (length(m[2] || coalesce(m[4], '')) - length(digits)) + exponent <= 0 THEN
            RETURN 0;
        END IF;
        RETURN CASE WHEN m[1] = '-' THEN -1.7976931348623157e308 ELSE 1.7976931348623157e308 END;
    END;
    RETURN CASE WHEN v = 0 THEN 0 ELSE v END;
END
$body$)sql"_s;
    // Stored amounts are plain decimals, read directly: up to 15 characters, digits with at most one point after the
    // first, which the server reads as NumValue does. (A bounded repeat in the pattern would cost the server's
    // regular expressions many times more.) The function is folded into the statement that calls it.
    static const QString numvalue = uR"sql(
CASE WHEN t IS NULL THEN CAST(0 AS double precision)
     WHEN octet_length(t) <= 15 AND t ~ '^[0-9]+([.][0-9]*)?$' THEN CAST(t AS double precision)
     ELSE numvalue_read(t) END)sql"_s;
    static const QString head = u"CREATE OR REPLACE FUNCTION numvalue(t text) RETURNS double precision LANGUAGE sql "
                                u"IMMUTABLE PARALLEL UNSAFE "_s;
    // A body the server reads as the function is made knows numvalue_read() for good; one it reads at each use looks
    // the name up in the schemas of the moment, which an index's upkeep does without.
    const auto standard = makesStandardBodies(database);
    if (!standard)
        return false;
    return database.execScript(parse)
        && database.execScript(*standard ? head + u"RETURN"_s + numvalue
                                         : head + u"AS $body$ SELECT"_s + numvalue + u" $body$"_s);
}

bool ensureServerFunctions(platform::Database& database)
{
    if (!onServer(database))
        return true;
    QSqlQuery query = database.prepare(
        u"SELECT proparallel, prosrc = '' FROM pg_proc WHERE oid = to_regprocedure('numvalue(text)')"_s);
    if (!query.exec())
        return false;
    if (!query.next()) {
        platform::Transaction transaction(database);
        return transaction.isActive() && createServerFunctions(database) && transaction.commit();
    }
    const bool markedUnsafe = query.value(0).toString() == u"u"_s;
    const bool readWhenMade = query.value(1).toBool();
    query.finish();
    if (markedUnsafe && (readWhenMade || !makesStandardBodies(database).value_or(true)))
        return true;
    // Made by an earlier version: marked safe for parallel workers, or with a body read at each use. Only their owner
    // may make them again; for another role they stay as they are, and work as they did, so a refusal is kept as the
    // last error, not a failure.
    platform::Transaction transaction(database);
    if (!(transaction.isActive() && createServerFunctions(database) && transaction.commit()))
        database.noteError(u"numvalue() kept as an earlier version made it: "_s + database.lastError());
    return true;
}

} // namespace store
