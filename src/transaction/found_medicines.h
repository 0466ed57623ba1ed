#pragma once

#include "transaction/catalogue_index.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace transaction {

class MedicineFinder;

/**
 * The entries of the find list: the medicines the finder found, best first, one column a field shown. The entries are
 * handed to the view a screenful or so at a time, as it scrolls towards them (fetchMore()): each key typed replaces
 * them all, and a view lays out every entry it is given, however few of them it shows.
 */
class FoundMedicines final : public QAbstractTableModel
{
public:
    /** The entries handed to the view at a time. */
    static constexpr int batch = 100;

    explicit FoundMedicines(QObject* parent);

    /** Replaces the entries with what the finder found last. */
    void show(const MedicineFinder& finder, const std::vector<quint32>& found);
    /** The place in the finder's catalogue of an entry. */
    qsizetype place(int entry) const { return m_found.at(size_t(entry)); }
    /** Every entry found, including those not handed to the view yet. */
    int foundCount() const { return int(m_found.size()); }
    /** Hands the view every entry up to and including this one. */
    void showUpTo(int entry);

    static int columnWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::shared_ptr<const CatalogueIndex> m_index;
    std::vector<quint32> m_found;
    int m_shown = 0;
};

} // namespace transaction
