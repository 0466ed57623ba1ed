#include "store/engine_sql.h"

#include "platform/database.h"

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

QString numValueTotal(const platform::Database& database, const QString& expression, SumOrder order,
                      const QString& alias)
{
    // Both add the values one by one in the order given, with no compensation: the same doubles, the same sum. The
    // file's is the program's own, not SQLite's total(), which compensates from SQLite 3.43 on; the sales tally adds
    // the same way, so its sums are these to the last bit on any SQLite.
    if (!onServer(database))
        return u"numvalue_total(%1)"_s.arg(expression);
    // A server reads in whatever order its plan takes; the file's order is asked for. Its texts compare by their
    // bytes and an empty value comes first, as in the file's index.
    const QString stored = alias + u'.' + platform::quoteIdentifier(orderColumn);
    QString by;
    if (order == SumOrder::Stored) {
        by = u" ORDER BY "_s + stored;
    } else if (order == SumOrder::SaleDate) {
        QStringList keys;
        for (const QString& column : { u"交易年"_s, u"交易月"_s, u"交易药品名"_s, u"金额"_s })
            keys << u"%1.%2 COLLATE \"C\" NULLS FIRST"_s.arg(alias, platform::quoteIdentifier(column));
        by = u" ORDER BY "_s + keys.join(u", "_s) + u", "_s + stored;
    }
    return u"coalesce(sum(numvalue(%1)%2), 0)"_s.arg(expression, by);
}

QString sumSource(platform::Database& database, const QString& table, const QString& alias, SumOrder order)
{
    QString source = engineTable(database, table) + u" AS "_s + alias;
    // a file would read a whole table through an index that holds the amounts, smaller than the table
    if (!onServer(database) && order == SumOrder::Stored)
        source += u" NOT INDEXED"_s;
    return source;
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
CREATE FUNCTION numvalue_read(t text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE PARALLEL UNSAFE AS $body$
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
    // Stored amounts are plain decimals, read directly; an SQL function is folded into the statement that calls it.
    static const QString numvalue = uR"sql(
CREATE FUNCTION numvalue(t text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL UNSAFE AS $body$
SELECT CASE WHEN t IS NULL THEN CAST(0 AS double precision)
            WHEN t ~ '^[0-9]{1,15}([.][0-9]{0,15})?$' THEN CAST(t AS double precision)
            ELSE numvalue_read(t) END
$body$)sql"_s;
    return database.execScript(parse) && database.execScript(numvalue);
}

bool ensureServerFunctions(platform::Database& database)
{
    if (!onServer(database))
        return true;
    const auto marked
        = firstColumn(database, u"SELECT proparallel FROM pg_proc WHERE oid = to_regprocedure('numvalue(text)')"_s, {});
    if (!marked)
        return false;
    if (marked->isEmpty()) {
        platform::Transaction transaction(database);
        return transaction.isActive() && createServerFunctions(database) && transaction.commit();
    }
    if (marked->first() != u"u"_s) {
        // Made by an earlier version that marked them safe for parallel workers. Only their owner may mark them
        // again; for another role they stay as they are, and work as they did.
        platform::Transaction transaction(database);
        if (transaction.isActive() && database.exec(u"ALTER FUNCTION numvalue_read(text) PARALLEL UNSAFE"_s)
            && database.exec(u"ALTER FUNCTION numvalue(text) PARALLEL UNSAFE"_s))
            transaction.commit();
    }
    return true;
}

} // namespace store
