/*
 * A table model over the catalogue places the finder found, shown as five fixed text columns read
 * through the catalogue index. show() resets the model to new results. showUpTo() and the view's
 * fetchMore() grow the part the view has by inserting rows, and that part only shrinks at the next
 * show(). m_shown is the row count the view sees, while foundCount() counts every result.
 */
#include "transaction/found_medicines.h"

#include "transaction/medicine_finder.h"

#include <algorithm>

namespace transaction {

namespace {

struct Column
{
    const char16_t* heading;
    // A pointer to the Medicine member the column shows; data() passes it to the index's field
    // lookup.
    QString store::Medicine::*field;
    int width;
};

// The entry window's headings for the same fields.
const Column columns[] = {
    { u"药品名称", &store::Medicine::name, 200 }, { u"药品制造商", &store::Medicine::maker, 180 },
    { u"规 格", &store::Medicine::spec, 100 },    { u"单位", &store::Medicine::unit, 50 },
    { u"单价", &store::Medicine::unitPrice, 70 },
};
constexpr int columnTotal = int(std::size(columns));

} // namespace

FoundMedicines::FoundMedicines(QObject* parent) : QAbstractTableModel(parent) { }

void FoundMedicines::show(const MedicineFinder& finder, const std::vector<quint32>& found)
{
    beginResetModel();
    m_index = finder.index();
    m_found = found;
    // For example, 250 found hands the view 100 rows, while 30 found hands all 30.
    m_shown = std::min(batch, foundCount());
    endResetModel();
}

void FoundMedicines::showUpTo(int entry)
{
    const int shown = std::min(entry + 1, foundCount());
    // An entry already handed, or one past the last found, adds nothing. Otherwise the rows
    // inserted start just after the last one shown.
    if (shown <= m_shown)
        return;
    beginInsertRows({}, m_shown, shown - 1);
    m_shown = shown;
    endInsertRows();
}

int FoundMedicines::columnWidth(int column)
{
    return column >= 0 && column < columnTotal ? columns[column].width : 0;
}

int FoundMedicines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int FoundMedicines::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant FoundMedicines::data(const QModelIndex& index, int role) const
{
    // Rows past m_shown and a model that has never been shown results, so has no index, give no
    // data.
    if (!index.isValid() || !m_index || index.row() >= m_shown)
        return {};
    if (role == Qt::DisplayRole)
        return m_index->field(m_found[size_t(index.row())], columns[index.column()].field);
    if (role == Qt::TextAlignmentRole && columns[index.column()].field == &store::Medicine::unitPrice)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FoundMedicines::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnTotal)
        return QString::fromUtf16(columns[section].heading);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool FoundMedicines::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_shown < foundCount();
}

void FoundMedicines::fetchMore(const QModelIndex& parent)
{
    // Each fetch hands up to one more batch: with 100 shown it asks for entry 199, giving 200
    // rows, capped at the count found.
    if (canFetchMore(parent))
        showUpTo(m_shown + batch - 1);
}

} // namespace transaction
