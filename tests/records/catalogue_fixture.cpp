/*
 * Seeds and reads back the 药品 catalogue and the 单位 register of a scratch database for the record
 * tests. Writes go through platform::Database::exec with positional values, and a failed write
 * fails the current test with the database's last error text. Reads return every column as text.
 * storeUnit also creates the two tables named after the unit, so a test starts from the state a
 * successful add leaves.
 */
#include "catalogue_fixture.h"

#include "platform/database.h"
#include "store/engine_sql.h"
#include "store/statements.h"
#include "support/scratch_database.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace recordtests {

void storeMedicines(testsupport::ScratchDatabase& scratch, const QList<store::Medicine>& medicines)
{
    // Rows are inserted one by one in list order, so stored order follows the list. The column
    // list matches the Medicine field order: name, code, maker, spec, unit, unitPrice,
    // purchasePrice, type.
    for (const store::Medicine& m : medicines) {
        QVERIFY2(scratch.db().exec(u"INSERT INTO 药品 (名称, 代号, 生产厂家, 规格, 单位, 单价, 进价, 类型) "
                                   u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                   { m.name, m.code, m.maker, m.spec, m.unit, m.unitPrice, m.purchasePrice, m.type }),
                 qPrintable(scratch.db().lastError()));
    }
}

QList<store::Medicine> storedMedicines(testsupport::ScratchDatabase& scratch)
{
    QList<store::Medicine> medicines;
    platform::Database& db = scratch.db();
    // The ORDER BY clause comes from store::storedOrder over the table's own columns, so reads
    // agree with the order the store itself uses.
    QSqlQuery query = db.prepare(u"SELECT 名称, 代号, 生产厂家, 规格, 单位, 单价, 进价, 类型 FROM 药品 ORDER BY "_s
                                 + store::storedOrder(db, store::tableColumns(db, u"药品"_s)));
    // A failed query yields an empty list, which callers cannot tell apart from an empty
    // catalogue.
    if (!query.exec())
        return medicines;
    while (query.next()) {
        medicines << store::Medicine { query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                       query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                                       query.value(6).toString(), query.value(7).toString() };
    }
    return medicines;
}

void storeUnit(testsupport::ScratchDatabase& scratch, const records::Unit& u)
{
    QVERIFY2(
        scratch.db().exec(u"INSERT INTO 单位 (单位名称, 责任人, 地址, 电话, 传真, 邮编, 信誉度, 加入人, 加入时间) "
                          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          { u.name, u.person, u.address, u.phone, u.fax, u.postcode, u.credit, u.addedBy, u.addedOn }),
        qPrintable(scratch.db().lastError()));
    // The unit's own table takes its name, and a second table takes the name plus "1"; for a unit
    // named A these are A and A1.
    QVERIFY(store::createTable(scratch.db(), u.name, store::transactionTableColumns()));
    QVERIFY(store::createTable(scratch.db(), u.name + u"1"_s, store::companionTableColumns()));
}

QList<records::Unit> storedUnits(testsupport::ScratchDatabase& scratch)
{
    QList<records::Unit> units;
    // Each row's nine columns map by position onto the Unit fields, in the order storeUnit writes
    // them.
    for (const QStringList& row : scratch.rows(u"单位"_s))
        units << records::Unit { row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8] };
    return units;
}

} // namespace recordtests
