/*
 * Keeps one fixed table that pairs each catalogue column name with the Medicine field holding its
 * value. medicineColumns() hands out that table, and medicineFromRecord() fills a Medicine from
 * it, so both share one order.
 */
#include "store/medicine.h"

namespace store {

namespace {

const MedicineColumn columns[medicineColumnCount] = {
    { u"名称", &Medicine::name },          { u"代号", &Medicine::code }, { u"生产厂家", &Medicine::maker },
    { u"规格", &Medicine::spec },          { u"单位", &Medicine::unit }, { u"单价", &Medicine::unitPrice },
    { u"进价", &Medicine::purchasePrice }, { u"类型", &Medicine::type }, { u"助记码", &Medicine::mnemonic },
};

} // namespace

std::span<const MedicineColumn, medicineColumnCount> medicineColumns()
{
    return columns;
}

Medicine medicineFromRecord(const QStringList& fields, const QStringList& record)
{
    Medicine medicine;
    for (const MedicineColumn& column : columns) {
        // The value is found by name, not position, so a record's columns may come in any order.
        // An absent name gives -1 and leaves the field empty.
        const qsizetype i = fields.indexOf(QString::fromUtf16(column.name));
        if (i >= 0 && i < record.size())
            medicine.*column.field = record.at(i);
    }
    return medicine;
}

} // namespace store
