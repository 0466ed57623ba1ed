#pragma once

#include "platform/database.h"
#include "support/test_server.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

/**
 * A fresh database in a temporary folder that disappears with the fixture: a file there, or a schema of its own on
 * the test server when the test runs on one (onTestServer()). path() names it either way, so further connections
 * open the same database.
 */
class ScratchDatabase final
{
public:
    /** Where the database is: on the engine this run of the test works on, or in a file whatever that engine. */
    enum class Where { TestEngine, File };

    /** An empty database; with delivered = true the database the program creates on its first start. */
    explicit ScratchDatabase(bool delivered = false, Where where = Where::TestEngine);

    platform::Database& db() { return *m_database; }
    QString folder() const { return m_dir.path(); }
    QString path() const;
    bool onServer() const { return m_schema != nullptr; }

    /** Creates a table with TEXT columns and fills it with rows (each row in column order). */
    void createTable(const QString& table, const QStringList& columns, const QList<QStringList>& rows = {});
    /** Every row of a table in stored order. */
    QList<QStringList> rows(const QString& table);
    /**
     * What the database holds, to show that something left it as it was: a file's bytes, or on a server every table
     * with its rows (dump()) and every index.
     */
    QByteArray snapshot();
    /** Every table by the name the program gave it, sorted; "<unreadable>" alone when the schema cannot be read. */
    QStringList tableNames();
    /** Every index the program made (those the engine makes for itself left out), sorted by name. */
    QStringList indexNames();

    /**
     * Gives the delivered database's lookup indexes the names earlier versions gave them, "lookup_1" to "lookup_4",
     * as in a database made before they were renamed (on a server as well, where no earlier version made one, to show
     * that those names do no harm there either).
     */
    void useEarlierLookupIndexNames();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerSchema> m_schema;
    std::unique_ptr<platform::Database> m_database;
};

/** Every row of a table in stored order; empty when there is no such table. */
QList<QStringList> tableRows(platform::Database& database, const QString& table);
/**
 * Every table of the database by the name the program gave it, with its columns and its rows in stored order, as
 * one text to compare between databases of either engine.
 */
QString dump(platform::Database& database);

} // namespace testsupport
