/*
 * Tests how the schema code builds and guards the database. They check that a fresh scratch
 * database holds the delivered tables with all-text columns and their delivered records. They
 * check that lookups by medicine name and code, user name and unit name go through an index, both
 * when fresh and after earlier index names are renamed, and that no index takes a name a table
 * could want. The rest cover an existing file kept as it is, which table names are accepted, and
 * table creation and dropping. Most tests make their own ScratchDatabase, on a server or in a
 * file, and branch on onServer() where the engines differ.
 */
#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/sale_date_index.h"
#include "store/schema.h"
#include "store/statements.h"
#include "store/table_names.h"
#include "support/query_plan.h"
#include "support/scratch_database.h"
#include "users/password_encoding.h"

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows its namesake
// then runs once per row.
class TestSchema final : public QObject
{
    Q_OBJECT

private slots:
    void deliveredTablesHoldTextColumns_data();
    void deliveredTablesHoldTextColumns();
    void deliveredRecords();
    void lookupsUseAnIndex_data();
    void lookupsUseAnIndex();
    void indexNamesAreNoTableNames_data();
    void indexNamesAreNoTableNames();
    void earlierLookupIndexesAreRenamed();
    void existingFileIsLeftAlone();
    void tableNames_data();
    void tableNames();
    void createRefusesTakenNames_data();
    void createRefusesTakenNames();
    void createdTablesKeepTextAsTyped();
    void dropTable();
};

// Each row gives a table and its column names in stored order.
void TestSchema::deliveredTablesHoldTextColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // the 助记码 column comes after the eight the catalogue has always had, as it does in a database that took it later
    QTest::newRow("药品") << u"药品"_s << QStringList { u"名称"_s, u"代号"_s, u"生产厂家"_s, u"规格"_s,  u"单位"_s,
                                                        u"单价"_s, u"进价"_s, u"类型"_s,     u"助记码"_s };
    QTest::newRow("单位") << u"单位"_s
                          << QStringList { u"单位名称"_s, u"责任人"_s, u"地址"_s,   u"电话"_s,    u"传真"_s,
                                           u"邮编"_s,     u"信誉度"_s, u"加入人"_s, u"加入时间"_s };
    QTest::newRow("user") << u"user"_s << QStringList { u"username"_s, u"userpassword"_s };
    QTest::newRow("password") << u"password"_s << QStringList { u"super"_s };
    QTest::newRow("抬头") << u"抬头"_s << QStringList { u"抬头"_s };
    QTest::newRow("流水号") << u"流水号"_s << QStringList { u"流水号"_s };
    QTest::newRow("super log") << u"super"_s << QStringList { u"年月日"_s, u"备注"_s };
    QTest::newRow("Orsvan log") << u"Orsvan"_s << QStringList { u"年月日"_s, u"备注"_s };
}

void TestSchema::deliveredTablesHoldTextColumns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    testsupport::ScratchDatabase scratch(true);
    if (scratch.onServer()) {
        QCOMPARE(store::tableColumns(scratch.db(), table), columns);
        QVERIFY(scratch.db().connection().record(table).field(columns.first()).metaType()
                == QMetaType::fromType<QString>());
        return;
    }
    QSqlQuery info = scratch.db().prepare(u"SELECT name, type FROM pragma_table_info(?)"_s);
    info.addBindValue(table);
    QVERIFY(info.exec());
    QStringList names;
    while (info.next()) {
        names << info.value(0).toString();
        QCOMPARE(info.value(1).toString(), u"TEXT"_s);
    }
    QCOMPARE(names, columns);
}

void TestSchema::deliveredRecords()
{
    testsupport::ScratchDatabase scratch(true);
    // The stored passwords are the delivered plain texts encoded with their role: the superuser's
    // goes alone into password, the administrator's into user beside the name Orsvan.
    const QString superPassword
        = users::EncodePassword(QString::fromUtf16(store::delivered::superUserPassword), users::Role::SuperUser);
    const QString adminPassword = users::EncodePassword(QString::fromUtf16(store::delivered::administratorPassword),
                                                        users::Role::Administrator);
    QCOMPARE(scratch.rows(u"password"_s), QList<QStringList> { { superPassword } });
    QCOMPARE(scratch.rows(u"user"_s), (QList<QStringList> { { u"Orsvan"_s, adminPassword } }));
    QCOMPARE(scratch.rows(u"抬头"_s), QList<QStringList> { { QString::fromUtf16(store::delivered::letterhead) } });
    QCOMPARE(scratch.rows(u"流水号"_s), QList<QStringList> { { u"1"_s } });
    // The catalogue, the units and both log tables start with no rows.
    for (const auto& empty : { u"药品"_s, u"单位"_s, u"super"_s, u"Orsvan"_s })
        QVERIFY2(scratch.rows(empty).isEmpty(), qPrintable(empty));
    // Once the database is made, no file named like it with ".new" added is left beside it.
    QVERIFY(!QFile::exists(scratch.path() + u".new"_s));
}

void TestSchema::lookupsUseAnIndex_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("earlierIndexes"); // a database made before the indexes were renamed, once renamed
    // Each lookup is added twice, once per value of earlier; the ", renamed" suffix keeps the row
    // names distinct.
    for (const bool earlier : { false, true }) {
        const char* made = earlier ? ", renamed" : "";
        QTest::addRow("medicine name%s", made) << u"药品"_s << u"名称"_s << earlier;
        QTest::addRow("medicine code%s", made) << u"药品"_s << u"代号"_s << earlier;
        QTest::addRow("user name%s", made) << u"user"_s << u"username"_s << earlier;
        QTest::addRow("unit name%s", made) << u"单位"_s << u"单位名称"_s << earlier;
    }
}

void TestSchema::indexNamesAreNoTableNames_data()
{
    QTest::addColumn<bool>("earlierIndexes");
    QTest::newRow("delivered") << false;
    QTest::newRow("made by an earlier version, renamed") << true;
}

void TestSchema::indexNamesAreNoTableNames()
{
    // Index and table names share one name space: an index under a name a unit or clerk may have would refuse them.
    QFETCH(bool, earlierIndexes);
    testsupport::ScratchDatabase scratch(true);
    if (earlierIndexes) {
        scratch.useEarlierLookupIndexNames();
        QVERIFY(store::renameOldLookupIndexes(scratch.db()));
    }
    QVERIFY(store::createTransactionTable(scratch.db(), u"仁和诊所"_s));
    const QStringList indexes = scratch.indexNames();
    // Whether fresh or renamed, the delivered indexes and those createTransactionTable makes for
    // the unit come to seven.
    QCOMPARE(indexes.size(), 7);
    for (const QString& index : indexes)
        QVERIFY2(!store::isBareTableName(index), qPrintable(index));
}

void TestSchema::earlierLookupIndexesAreRenamed()
{
    testsupport::ScratchDatabase scratch(true);
    const QStringList delivered = scratch.indexNames();
    scratch.useEarlierLookupIndexNames();
    // An index of one of the old names that is not the program's stays as it is.
    QVERIFY(scratch.db().exec(u"DROP INDEX lookup_2"_s));
    scratch.createTable(u"备忘"_s, { u"备注"_s });
    QVERIFY(scratch.db().exec(u"CREATE INDEX lookup_2 ON 备忘 (备注)"_s));

    QVERIFY(store::renameOldLookupIndexes(scratch.db()));
    // The dropped index, which would have become "药品 代号", is not made again and the foreign
    // lookup_2 stays, so the expected list is the delivered one with that name swapped out, sorted
    // to compare with indexNames().
    QStringList expected = delivered;
    QVERIFY(expected.removeOne(u"药品 代号"_s));
    expected << u"lookup_2"_s;
    expected.sort();
    QCOMPARE(scratch.indexNames(), expected);
    // The rename ends with no transaction left open.
    QVERIFY(!scratch.db().inTransaction());
    // Nothing is left to do the second time.
    QVERIFY(store::renameOldLookupIndexes(scratch.db()));
    QCOMPARE(scratch.indexNames(), expected);
}

void TestSchema::lookupsUseAnIndex()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, earlierIndexes);
    testsupport::ScratchDatabase scratch(true);
    if (earlierIndexes) {
        scratch.useEarlierLookupIndexNames();
        QVERIFY(store::renameOldLookupIndexes(scratch.db()));
    }
    platform::Database& db = scratch.db();
    // The plan is of a case-insensitive equality lookup bound to "x"; it must name the index,
    // which is called by the table and the column joined with a space.
    const QString plan = testsupport::queryPlan(
        db,
        u"SELECT * FROM %1 WHERE %2"_s.arg(store::engineTable(db, table),
                                           store::equalsIgnoringLatinCase(db, platform::quoteIdentifier(column))),
        { u"x"_s });
    QVERIFY2(plan.contains(table + u' ' + column), qPrintable(plan));
}

void TestSchema::existingFileIsLeftAlone()
{
    // A server has no file at a path, so the test only runs on a file.
    if (testsupport::onTestServer())
        QSKIP("about a database file that is there before the start; a server's tables are found by start-up");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"useall.mdb"_s);
    // The first call creates the file; the letterhead is then changed in an inner scope so that
    // connection is closed before the second call.
    QVERIFY(store::ensureDatabase(path));
    {
        platform::Database db(path);
        QVERIFY(db.exec(u"UPDATE \"抬头\" SET \"抬头\" = ?"_s, { u"改过的抬头"_s }));
    }
    // A second ensureDatabase on the same path must keep the changed letterhead rather than
    // deliver a new one.
    QVERIFY(store::ensureDatabase(path));
    platform::Database db(path);
    QSqlQuery query = db.prepare(u"SELECT \"抬头\" FROM \"抬头\""_s);
    QVERIFY(query.exec() && query.next());
    QCOMPARE(query.value(0).toString(), u"改过的抬头"_s);
}

// characters is what isNameText must say and accepted what isBareTableName, createTable and
// tableExists must say. A name made only of digits, a keyword or an engine table passes the
// character test yet is refused. ASCII punctuation and any blank fail, while full-width brackets,
// the full-width hyphen and the middle dot pass. Old index names such as lookup_1 are accepted,
// since no index uses them once renamed.
void TestSchema::tableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("characters"); // made only of the characters a name may hold
    QTest::addColumn<bool>("accepted");
    QTest::newRow("chinese") << u"华康诊所"_s << true << true;
    QTest::newRow("letters and digits") << u"A1"_s << true << true;
    QTest::newRow("leading digit") << u"1号诊所"_s << true << true;
    QTest::newRow("underscore") << u"_unit_2"_s << true << true;
    QTest::newRow("full-width brackets") << u"第一医院（东城）"_s << true << true;
    QTest::newRow("full-width hyphen") << u"同仁堂－分店"_s << true << true;
    QTest::newRow("middle dot") << u"张三·药房"_s << true << true;
    QTest::newRow("lenticular brackets") << u"【新】康宁诊所"_s << true << true;
    QTest::newRow("beyond the basic plane") << u"𠀀记诊所"_s << true << true;
    QTest::newRow("an index name of earlier versions") << u"lookup_1"_s << true << true;
    QTest::newRow("another, other case") << u"LOOKUP_4"_s << true << true;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("only digits") << u"2003"_s << true << false;
    QTest::newRow("only full-width digits") << u"２００３"_s << true << false;
    QTest::newRow("space") << u"华康 诊所"_s << false << false;
    QTest::newRow("leading space") << u" A"_s << false << false;
    QTest::newRow("full-width space") << u"华康　诊所"_s << false << false;
    QTest::newRow("no-break space") << u"华康\u00a0诊所"_s << false << false;
    QTest::newRow("tab") << u"华康\t诊所"_s << false << false;
    QTest::newRow("control character") << u"华康\u0085诊所"_s << false << false;
    QTest::newRow("zero-width space") << u"华康\u200b诊所"_s << false << false;
    QTest::newRow("unpaired surrogate") << u"华康"_s + QChar(0xd840) << false << false;
    QTest::newRow("quote") << u"A'B"_s << false << false;
    QTest::newRow("double quote") << u"A\"B"_s << false << false;
    QTest::newRow("bracket") << u"[A]"_s << false << false;
    QTest::newRow("semicolon") << u"A;DROP TABLE user"_s << false << false;
    QTest::newRow("dot") << u"main.user"_s << false << false;
    QTest::newRow("punctuation") << u"诊所(一)"_s << false << false;
    QTest::newRow("ASCII hyphen") << u"同仁堂-分店"_s << false << false;
    QTest::newRow("slash") << u"东城/西城"_s << false << false;
    QTest::newRow("keyword") << u"select"_s << true << false;
    QTest::newRow("keyword upper case") << u"TABLE"_s << true << false;
    QTest::newRow("engine's own") << u"sqlite_master"_s << true << false;
}

void TestSchema::tableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, characters);
    QFETCH(bool, accepted);
    QCOMPARE(store::isNameText(name), characters);
    QCOMPARE(store::isBareTableName(name), accepted);
    testsupport::ScratchDatabase scratch(true);
    // The table is only made, and only found afterwards, when the name is accepted.
    QCOMPARE(store::createTable(scratch.db(), name, store::logTableColumns()), accepted);
    QCOMPARE(store::tableExists(scratch.db(), name), accepted);
}

void TestSchema::createRefusesTakenNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("fixed table") << u"药品"_s;
    QTest::newRow("log table, other case") << u"ORSVAN"_s;
    QTest::newRow("account table, other case") << u"User"_s;
    QTest::newRow("companion of a unit") << u"A1"_s;
}

void TestSchema::createRefusesTakenNames()
{
    QFETCH(QString, name);
    testsupport::ScratchDatabase scratch(true);
    // A unit table A and its companion A1 exist, so a name is taken whether it is a fixed table, a
    // log or account table in another case, or a companion.
    QVERIFY(store::createTable(scratch.db(), u"A"_s, store::transactionTableColumns()));
    QVERIFY(store::createTable(scratch.db(), u"A1"_s, store::companionTableColumns()));
    // The rows before and after must match, so a refused create leaves the existing table
    // untouched.
    const auto before = scratch.rows(name);
    QVERIFY(!store::createTable(scratch.db(), name, store::logTableColumns()));
    QCOMPARE(scratch.rows(name), before);
}

void TestSchema::createdTablesKeepTextAsTyped()
{
    testsupport::ScratchDatabase scratch;
    QVERIFY(store::createTable(scratch.db(), u"华康诊所"_s, store::transactionTableColumns()));
    // The values have leading spaces, leading zeros, quotes, an empty string and texts that look
    // like numbers or dates; each must read back exactly as typed.
    const QStringList values { u" 2003"_s, u" 5"_s,      u"007"_s,   u"阿莫西林's \"胶囊\""_s,
                               u""_s,      u"12"_s,      u"12.50"_s, u"150.00"_s,
                               u"1e3"_s,   u"2026-01"_s, u"盒"_s,    u"0.25g*24"_s };
    QVariantList bound;
    for (const auto& value : values)
        bound << value;
    QVERIFY(scratch.db().exec(u"INSERT INTO \"华康诊所\" VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"_s, bound));
    QCOMPARE(scratch.rows(u"华康诊所"_s), QList<QStringList> { values });
    // SQLite could take a column for numbers and store " 2003" as 2003; a server's column is of one type throughout
    const QString typeOf = scratch.onServer() ? u"pg_typeof(%1)::text"_s : u"typeof(%1)"_s;
    QSqlQuery types = scratch.db().prepare(
        u"SELECT %1, %2 FROM \"华康诊所\""_s.arg(typeOf.arg(u"\"交易年\""_s), typeOf.arg(u"\"单价\""_s)));
    QVERIFY(types.exec() && types.next());
    QCOMPARE(types.value(0).toString(), u"text"_s);
    QCOMPARE(types.value(1).toString(), u"text"_s);
}

void TestSchema::dropTable()
{
    testsupport::ScratchDatabase scratch(true);
    QVERIFY(store::createTable(scratch.db(), u"A"_s, store::transactionTableColumns()));
    // The drop finds "A" by the lower-case "a", and a second drop of the same table fails because
    // it is gone.
    QVERIFY(store::dropTable(scratch.db(), u"a"_s));
    QVERIFY(!store::tableExists(scratch.db(), u"A"_s));
    QVERIFY(!store::dropTable(scratch.db(), u"A"_s));
    // A name holding a statement separator is refused and nothing else is dropped, as the user
    // table still being there shows.
    QVERIFY(!store::dropTable(scratch.db(), u"药品; DROP TABLE user"_s));
    QVERIFY(store::tableExists(scratch.db(), u"user"_s));
}

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
