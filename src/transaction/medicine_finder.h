#pragma once

#include "store/catalogue_reading.h"
#include "store/medicine.h"
#include "transaction/catalogue_index.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace platform {
class Database;
}

namespace transaction {

/**
 * The find list's catalogue, searched in memory so that the list follows every key the clerk types. No widget is
 * involved.
 *
 * A typed text finds a medicine whose 助记码 starts with or contains it, whose name contains it, whose 代号 starts
 * with it, or whose maker contains it; Latin letter case and full-width forms do not matter, blanks around the text
 * are ignored. The best matches come first:
 * 1. exact: the 助记码, the name or the 代号 is the text;
 * 2. prefix: one of them starts with it;
 * 3. the 助记码 or the name contains it;
 * 4. only the maker contains it;
 * and within each of these, the catalogue's stored order. An empty text finds every medicine in stored order.
 * A medicine without a 助记码 of its own is found by the one its name gives.
 */
class MedicineFinder final
{
public:
    /**
     * Takes the database's catalogue as it is now (keptCatalogue(): read again only when it changed since it was last
     * read); false, with nothing to find, when it cannot be read.
     */
    bool load(platform::Database& database);
    /** Takes these medicines, in stored order, as the catalogue. */
    void setMedicines(const QList<store::Medicine>& medicines);

    qsizetype size() const { return m_index->size(); }
    store::Medicine medicine(qsizetype i) const { return m_index->medicine(i); }
    /** What the medicines are read from; the same one for as long as the catalogue does not change. */
    const std::shared_ptr<const CatalogueIndex>& index() const { return m_index; }

    /**
     * The places (in medicine()) of the medicines the text finds, best first. A text that lengthens the one before
     * searches only what that one found, so typing on narrows quickly.
     */
    const std::vector<quint32>& find(const QString& typed);

    /**
     * The medicine as the catalogue holds it now, read again by its place in the stored order, so that a change made
     * since the catalogue was read (at another desk, say) is not missed. A medicine that was not read from a database
     * is Found as it was given.
     */
    store::MedicineRead readAgain(platform::Database& database, qsizetype i) const;

private:
    void setIndex(std::shared_ptr<const CatalogueIndex> index);
    /** 0 to 3 for the four kinds of match above, -1 for none. */
    int rank(quint32 i, std::u16string_view text) const;
    /** The medicines a search for the text need look at, in stored order: a superset of those it finds. */
    void candidates(std::u16string_view text, std::vector<quint32>& into) const;

    std::shared_ptr<const CatalogueIndex> m_index = std::make_shared<const CatalogueIndex>();
    QString m_lastText;
    bool m_searched = false;
    std::vector<quint32> m_lastMatches; // stored order
    std::vector<quint32> m_looked;
    std::array<std::vector<quint32>, 4> m_ranked;
    std::vector<quint32> m_found;
};

} // namespace transaction
