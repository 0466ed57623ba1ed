/*
 * Builds SQL fragments and their bound values so that they read alike on every engine the program
 * uses, leaving each engine's own spelling to storedOrder(), latinFolded() and the schema readers.
 * It also finds the tables whose column set matches a given one.
 */
#include "store/sql_dialect.h"

#include "platform/database.h"
#include "store/engine_sql.h"

#include <QMap>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace store {

namespace {

// The escape character of containsPattern(): any character that a LIKE pattern gives no meaning of its own.
constexpr char16_t likeEscape = u'!';

// Only ASCII A to Z are lowered; "Name" gives "name" and every other character stays as it is.
QString folded(const QString& name)
{
    QString result = name;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return result;
}

} // namespace

QString qualifiedStoredOrder(const platform::Database& database, const QString& alias, const QStringList& columns)
{
    return alias + u'.' + storedOrder(database, columns);
}

QString containsCondition(const platform::Database& database, const QString& expression)
{
    // Folded on both sides: the engines differ in whether LIKE itself ignores letter case.
    return u"%1 LIKE %2 ESCAPE '%3'"_s.arg(latinFolded(database, u"COALESCE(%1, '')"_s.arg(expression)),
                                           latinFolded(database, u"?"_s), QString(likeEscape));
}

QString containsPattern(const QString& part)
{
    QString escaped;
    for (const QChar c : part) {
        // Each %, _ or ! gets a ! before it, so "50%_off" becomes "%50!%!_off%" and those
        // characters match literally.
        if (c == u'%' || c == u'_' || c == likeEscape)
            escaped += likeEscape;
        escaped += c;
    }
    // An empty part gives "%%", which matches every text, NULL included through the COALESCE.
    return u'%' + escaped + u'%';
}

QStringList tablesWithColumns(platform::Database& database, const QStringList& columns)
{
    QSet<QString> wanted;
    for (const QString& column : columns)
        wanted.insert(folded(column));
    const std::optional<QStringList> names = tableNames(database);
    if (!names)
        return {};
    // QMap keeps its keys sorted, which puts the result in name order.
    QMap<QString, QSet<QString>> found;
    for (const QString& table : *names) {
        for (const QString& column : tableColumns(database, table))
            found[table].insert(folded(column));
    }
    QStringList tables;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // Comparing the sizes too rejects names in `columns` that fold alike. For example,
        // {"A","a"} folds to {"a"}, whose size 1 never equals 2.
        if (it.value() == wanted && it.value().size() == columns.size())
            tables << it.key();
    }
    return tables;
}

} // namespace store
