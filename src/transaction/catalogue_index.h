#pragma once

#include "store/medicine.h"

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace transaction {

/**
 * The catalogue as the find list searches it: every medicine's fields and the four keys it is found by (its 助记码,
 * name, 代号 and maker, folded as foldForFinding() does), all held in one block of text instead of a text each, and
 * for every character the medicines whose keys hold it. Filled with append(), then seal()ed and only read from then
 * on, so that every finder can share one.
 *
 * A medicine without a 助记码 of its own is found by the one its name gives.
 */
class CatalogueIndex final
{
public:
    enum class Key { Mnemonic, Name, Code, Maker };

    /** Adds a medicine after the others; `place` is its place in the catalogue's stored order, when it has one. */
    void append(const store::MedicineTexts& medicine, std::optional<qint64> place = std::nullopt);
    void append(const store::Medicine& medicine);
    /** Makes the lists of medicines by character; once, after the last append(). */
    void seal();

    qsizetype size() const { return qsizetype(m_places.size()); }
    store::Medicine medicine(qsizetype i) const;
    /** One field of the medicine as it was read. */
    QString field(qsizetype i, QString store::Medicine::*field) const;
    std::optional<qint64> place(qsizetype i) const { return m_places[size_t(i)]; }

    std::u16string_view key(qsizetype i, Key key) const;
    /** The medicines whose 助记码, name or maker hold the character, in stored order. */
    std::span<const quint32> holding(char16_t c) const { return postings(m_holding, c); }
    /** The medicines whose 代号 starts with the character, in stored order. */
    std::span<const quint32> codeStarting(char16_t c) const { return postings(m_codeStarting, c); }

private:
    /** For every character, a run of medicines in `list`; the run of c is list[starts[c]] to list[starts[c + 1]]. */
    struct Postings
    {
        std::vector<quint32> starts;
        std::vector<quint32> list;
    };
    static std::span<const quint32> postings(const Postings& postings, char16_t c);
    std::u16string_view slice(qsizetype i, size_t slot) const;
    void startSlot() { m_starts.push_back(quint32(m_text.size())); }
    void appendFolded(QStringView text);

    std::u16string m_text;
    // Where each slot of each medicine starts in m_text: its fields in store::medicineColumns() order, then its keys.
    // A slot ends where the next one starts.
    std::vector<quint32> m_starts;
    std::vector<std::optional<qint64>> m_places;
    Postings m_holding;
    Postings m_codeStarting;
};

/** A typed or stored text as the finder compares it: full-width forms folded, upper case. */
QString foldForFinding(const QString& text);

} // namespace transaction
