#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <functional>

namespace platform {

class Database;

/** One row of a query read by readTextRows(): its values as texts, valid only while the row is being handled. */
class TextRow
{
public:
    virtual ~TextRow() = default;
    /** The column's value as text; a NULL reads as the empty text. */
    virtual QStringView text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
};

/**
 * Runs a query with bound values and hands `row` every row it gives, in order. On an SQLite file the values are read
 * straight from the engine, without the copy and conversion Qt SQL makes of every value: what reading a large table
 * whole mostly costs. false (with the database's lastError()) when the query cannot be run or stops short; `row` may
 * have had some rows by then.
 */
bool readTextRows(Database& database, const QString& sql, const QVariantList& values,
                  const std::function<void(const TextRow&)>& row);

} // namespace platform
