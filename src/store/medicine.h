#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <span>

namespace store {

/** One record of the catalogue (table 药品), field by field: what the records windows keep and a sale prices from. */
struct Medicine
{
    QString name; ///< 名称
    QString code; ///< 代号
    QString maker; ///< 生产厂家
    QString spec; ///< 规格
    QString unit; ///< 单位
    QString unitPrice; ///< 单价
    QString purchasePrice; ///< 进价
    QString type; ///< 类型
    QString mnemonic {}; ///< 助记码: the initials a clerk types to find it; empty where the catalogue holds none

    bool operator==(const Medicine&) const = default;
};

/** A column of table 药品 and the field of Medicine that holds its value. */
struct MedicineColumn
{
    const char16_t* name;
    QString Medicine::*field;
};

inline constexpr size_t medicineColumnCount = 9;

/** Every column of the catalogue that a Medicine holds, 助记码 (which an older database lacks) last. */
std::span<const MedicineColumn, medicineColumnCount> medicineColumns();

/** A medicine's values in medicineColumns() order, seen where they are held rather than copied. */
using MedicineTexts = std::array<QStringView, medicineColumnCount>;

/**
 * The medicine in one record's values, read by the catalogue's column names; a column that the field names lack, or
 * that the values do not reach, reads as the empty text.
 */
Medicine medicineFromRecord(const QStringList& fields, const QStringList& record);

} // namespace store
