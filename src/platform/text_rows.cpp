/*
 * Runs a query and hands each result row to a callback as a TextRow, whose text views are only
 * good during that call. On an SQLite connection the statement goes straight through the SQLite
 * API, and cells are read as UTF-16 in place, without a QString for each. Any other connection
 * goes through QSqlQuery, and each row's values are copied into strings that QueryRow holds.
 * Failures are recorded with the database's noteError() and give false.
 */
#include "platform/text_rows.h"

#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <sqlite3.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

class SqliteRow final : public TextRow
{
public:
    explicit SqliteRow(sqlite3_stmt* statement) : m_statement(statement) { }
    QStringView text(int column) const override
    {
        // The text is fetched before its size, and the size counts bytes: 10 bytes give a view of
        // 5 UTF-16 units. An SQL NULL gives a null view.
        const void* text = sqlite3_column_text16(m_statement, column);
        const int bytes = sqlite3_column_bytes16(m_statement, column);
        return text ? QStringView(static_cast<const char16_t*>(text), bytes / 2) : QStringView();
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement;
};

// Refers to the query, which must outlive the row.
class QueryRow final : public TextRow
{
public:
    explicit QueryRow(const QSqlQuery& query) : m_query(query) { }
    /** Takes the current row's values, which the views given out refer to until the next one is taken. */
    void take(int columns)
    {
        m_texts.resize(size_t(columns));
        for (int i = 0; i < columns; ++i)
            m_texts[size_t(i)] = m_query.value(i).toString();
    }
    // column must be below the count given to the last take().
    QStringView text(int column) const override { return m_texts[size_t(column)]; }
    qint64 integer(int column) const override { return m_query.value(column).toLongLong(); }

private:
    const QSqlQuery& m_query;
    std::vector<QString> m_texts;
};

bool bindText(sqlite3_stmt* statement, int at, const QString& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the temporary string from toString() may go
    // right after.
    return sqlite3_bind_text16(statement, at, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool readSqlite(Database& database, sqlite3* handle, const QString& sql, const QVariantList& values,
                const std::function<void(const TextRow&)>& row)
{
    sqlite3_stmt* prepared = nullptr;
    // Records SQLite's own message and gives false, so each error path is a single return.
    const auto fail = [&database, handle] {
        database.noteError(QString::fromUtf8(sqlite3_errmsg(handle)));
        return false;
    };
    if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * 2), &prepared, nullptr) != SQLITE_OK)
        return fail();
    // Finalizes the statement on every return from here on.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        // Int and LongLong values bind as integers and every other value as text; SQLite counts
        // parameters from 1.
        const bool bound = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
            ? sqlite3_bind_int64(prepared, i + 1, value.toLongLong()) == SQLITE_OK
            : bindText(prepared, i + 1, value.toString());
        if (!bound)
            return fail();
    }
    const SqliteRow current(prepared);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
        row(current);
    // Only SQLITE_DONE means every row was read; any other step result is an error.
    return stepped == SQLITE_DONE || fail();
}

} // namespace

bool readTextRows(Database& database, const QString& sql, const QVariantList& values,
                  const std::function<void(const TextRow&)>& row)
{
    // Non-null only on an SQLite connection.
    if (sqlite3* handle = database.handle())
        return readSqlite(database, handle, sql, values, row);
    // A failed preparation is already noted by prepare(), and exec() then fails as well.
    QSqlQuery query = database.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        database.noteError(query.lastError().text());
        return false;
    }
    QueryRow current(query);
    const int columns = query.record().count();
    while (query.next()) {
        current.take(columns);
        row(current);
    }
    // next() also gives false on an error in the middle of the rows, which only lastError() tells
    // apart from the end.
    if (query.lastError().isValid()) {
        database.noteError(query.lastError().text());
        return false;
    }
    return true;
}

} // namespace platform
