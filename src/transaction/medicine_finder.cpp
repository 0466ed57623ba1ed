/*
 * Searches the catalogue in memory for the find list. load() and setMedicines() install a sealed
 * CatalogueIndex through setIndex(), which drops all search state only when the index object is a
 * different one. find() folds the typed text and takes its candidates in one of two ways: the
 * shortest character list plus the medicines whose 代号 starts with the first character, or, when
 * the text lengthens the last one, the last matches. rank() puts each candidate into one of four
 * groups, which are joined best first. Candidates, groups and results live in member buffers
 * reused by every call, so the vector find() returns holds only until the next find() or index
 * change.
 */
#include "transaction/medicine_finder.h"

#include "transaction/kept_catalogue.h"

#include <algorithm>
#include <iterator>

namespace transaction {

namespace {

using Key = CatalogueIndex::Key;

// Keys are a few characters long: a plain loop beats a general search that must first look at the needle.
bool contains(std::u16string_view key, std::u16string_view text)
{
    // text must not be empty, since front() needs a character; find() only calls this with a
    // non-empty folded text. Example: key "ABC", text "BC": last is 1; at 0 'A' differs; at 1 'B'
    // matches and "C" equals the rest, so true.
    if (text.size() > key.size())
        return false;
    const char16_t first = text.front();
    const size_t last = key.size() - text.size();
    for (size_t at = 0; at <= last; ++at) {
        if (key[at] == first && key.substr(at + 1, text.size() - 1) == text.substr(1))
            return true;
    }
    return false;
}

bool startsWith(std::u16string_view key, std::u16string_view text)
{
    return key.size() >= text.size() && key.substr(0, text.size()) == text;
}

} // namespace

bool MedicineFinder::load(platform::Database& database)
{
    // keptCatalogue() gives the very same pointer while the catalogue is unchanged, so setIndex()
    // keeps the last search and typing still narrows.
    std::shared_ptr<const CatalogueIndex> index = keptCatalogue(database);
    const bool read = index != nullptr;
    // A failed read installs an empty index: size() is 0 and every find() finds nothing.
    setIndex(read ? std::move(index) : std::make_shared<const CatalogueIndex>());
    return read;
}

void MedicineFinder::setMedicines(const QList<store::Medicine>& medicines)
{
    auto index = std::make_shared<CatalogueIndex>();
    for (const store::Medicine& medicine : medicines)
        index->append(medicine);
    index->seal();
    setIndex(std::move(index));
}

void MedicineFinder::setIndex(std::shared_ptr<const CatalogueIndex> index)
{
    // the same catalogue again keeps what was found, so typing on still narrows
    if (index == m_index)
        return;
    m_index = std::move(index);
    // Forgetting the last search stops the next find() from narrowing within matches that are
    // places in the old index.
    m_searched = false;
    m_lastMatches.clear();
    m_found.clear();
}

void MedicineFinder::candidates(std::u16string_view text, std::vector<quint32>& into) const
{
    // A medicine whose 助记码 or name contains the text holds each of its characters, so the shortest
    // character list covers those. Example: text "ab" with 500 medicines under 'a' and 40 under
    // 'b' keeps the 40.
    std::span<const quint32> fewest = m_index->holding(text.front());
    for (const char16_t c : text.substr(1)) {
        const std::span<const quint32> holding = m_index->holding(c);
        if (holding.size() < fewest.size())
            fewest = holding;
    }
    const std::span<const quint32> codeStarting = m_index->codeStarting(text.front());
    into.clear();
    into.reserve(fewest.size() + codeStarting.size());
    // Both lists are in stored order, as std::set_union needs, so into stays in stored order and a
    // medicine on both lists is taken once.
    std::set_union(fewest.begin(), fewest.end(), codeStarting.begin(), codeStarting.end(), std::back_inserter(into));
}

int MedicineFinder::rank(quint32 i, std::u16string_view text) const
{
    const std::u16string_view mnemonic = m_index->key(i, Key::Mnemonic);
    const std::u16string_view name = m_index->key(i, Key::Name);
    const std::u16string_view code = m_index->key(i, Key::Code);
    const bool inMnemonic = contains(mnemonic, text);
    const bool inName = contains(name, text);
    const bool codeStarts = startsWith(code, text);
    // The maker is looked at only when none of the other three keys match, so a maker match never
    // lifts a medicine above rank 3.
    if (!inMnemonic && !inName && !codeStarts)
        return contains(m_index->key(i, Key::Maker), text) ? 3 : -1;
    if (mnemonic == text || name == text || code == text)
        return 0;
    // A match that is not exact and not a prefix is a 助记码 or name containing the text past its
    // start, which gives rank 2. Example: text "AM" with 助记码 "AMX" gives 1; with only the name
    // "XAM" it gives 2.
    if (codeStarts || (inMnemonic && startsWith(mnemonic, text)) || (inName && startsWith(name, text)))
        return 1;
    return 2;
}

const std::vector<quint32>& MedicineFinder::find(const QString& typed)
{
    const QString folded = foldForFinding(typed.trimmed());
    m_found.clear();
    if (folded.isEmpty()) {
        // Every place in stored order, with no ranking.
        m_found.resize(size_t(size()));
        for (size_t i = 0; i < m_found.size(); ++i)
            m_found[i] = quint32(i);
        m_lastMatches = m_found;
        m_lastText = folded;
        m_searched = true;
        return m_found;
    }
    // A view over folded's UTF-16 data, valid only while folded lives, which is to the end of this
    // call.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(folded.utf16()), size_t(folded.size()));
    // what a longer text finds, the shorter one found as well; after an empty text the characters' lists are shorter
    const bool narrowing = m_searched && !m_lastText.isEmpty() && folded.startsWith(m_lastText);
    // Narrowing holds because a medicine that a longer text matches by containing or starting also
    // matched the shorter one. Example: "a" matched places 3, 7 and 9, so "ab" ranks only those
    // three.
    if (!narrowing)
        candidates(text, m_looked);
    const std::vector<quint32>& looked = narrowing ? m_lastMatches : m_looked;
    for (std::vector<quint32>& group : m_ranked)
        group.clear();
    std::vector<quint32> matches;
    matches.reserve(looked.size());
    for (const quint32 i : looked) {
        const int r = rank(i, text);
        if (r >= 0) {
            // matches keeps stored order because looked is in stored order, and it becomes the
            // next narrowing's list.
            matches.push_back(i);
            m_ranked[size_t(r)].push_back(i);
        }
    }
    m_found.reserve(matches.size());
    for (const std::vector<quint32>& group : m_ranked)
        m_found.insert(m_found.end(), group.cbegin(), group.cend());
    m_lastMatches = std::move(matches);
    m_lastText = folded;
    m_searched = true;
    return m_found;
}

store::MedicineRead MedicineFinder::readAgain(platform::Database& database, qsizetype i) const
{
    // A medicine with no place in the index is returned as the index holds it, as Found.
    if (const std::optional<qint64> place = m_index->place(i))
        return store::readMedicineAt(database, *place);
    return { store::MedicineRead::Outcome::Found, m_index->medicine(i) };
}

} // namespace transaction
