/*
 * Packs the catalogue into one shared UTF-16 buffer and builds character lookups over it. append()
 * writes a medicine's field texts unchanged, then its four folded keys, and records where each of
 * these slots starts in m_starts. seal() adds the closing offset and builds two posting tables:
 * one for every character in the mnemonic, name and maker keys, and one for the first character of
 * each code. Later reads cut slots out of the buffer by those offsets. foldForFinding() folds
 * typed text the same way the keys were folded, so the two compare alike. seal() must run once,
 * after the last append().
 */
#include "transaction/catalogue_index.h"

#include "store/mnemonic.h"

#include <algorithm>
#include <limits>

namespace transaction {

namespace {

// slice() steps through the offsets slotCount at a time, so each append() must start exactly
// fieldSlots + keySlots slots, or every later medicine's offsets shift.
constexpr size_t fieldSlots = 9;
constexpr size_t keySlots = 4;
constexpr size_t slotCount = fieldSlots + keySlots;
// One entry per possible char16_t value (65536), so a posting table can be indexed directly by any
// UTF-16 code unit.
constexpr size_t characters = size_t(std::numeric_limits<char16_t>::max()) + 1;
// Marks "no medicine yet" in seal()'s last-seen table; medicine numbers run from zero upward,
// below this value.
constexpr quint32 nobody = std::numeric_limits<quint32>::max();

/** Characters that neither compatibility folding nor upper case changes, and ASCII, which only upper case does. */
bool foldsPlainly(char16_t c)
{
    // CJK Unified Ideographs and their Extension A have no decomposition and compose with nothing
    return c < 0x80 || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// The slot is the member's position in medicineColumns(); a member that is not listed gives the
// number of columns instead.
size_t fieldSlot(QString store::Medicine::*field)
{
    const auto columns = store::medicineColumns();
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [field](const store::MedicineColumn& column) { return column.field == field; });
    return size_t(found - columns.begin());
}

// The cheap path is taken only when every character qualifies; a single other character sends the
// whole text through full folding.
bool foldsPlainly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return foldsPlainly(c.unicode()); });
}

// Only a–z change; for example 'b' (0x62) becomes 0x62 − 0x61 + 0x41 = 0x42, which is 'B'.
char16_t upperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// NFKC compatibility normalization maps full-width and other compatibility forms to ordinary ones
// (full-width 'Ａ' becomes 'A') before upper-casing.
QString foldFully(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_KC).toUpper();
}

} // namespace

// Produces the same text appendFolded() stores for a key, so a typed text can be compared directly
// with the key slots.
QString foldForFinding(const QString& text)
{
    if (!foldsPlainly(text))
        return foldFully(text);
    QString folded = text;
    for (QChar& c : folded)
        c = QChar(upperAscii(c.unicode()));
    return folded;
}

void CatalogueIndex::appendFolded(QStringView text)
{
    // The slot is started before either path, so an empty text still takes up a slot of length
    // zero.
    startSlot();
    // names are mostly ideographs, which would make full folding the main cost of reading a catalogue
    if (foldsPlainly(text)) {
        for (const QChar c : text)
            m_text.push_back(upperAscii(c.unicode()));
        return;
    }
    const QString folded = foldFully(text);
    m_text.append(reinterpret_cast<const char16_t*>(folded.utf16()), size_t(folded.size()));
}

void CatalogueIndex::append(const store::MedicineTexts& medicine, std::optional<qint64> place)
{
    // Field slots are stored as read, in the order the texts come; field() and medicine() find
    // them by their position in medicineColumns().
    for (const QStringView text : medicine) {
        startSlot();
        m_text.append(text.utf16(), size_t(text.size()));
    }
    const auto text = [&medicine](QString store::Medicine::*field) {
        return medicine[fieldSlot(field)];
    };
    // A medicine's own mnemonic is kept; when it has none, the one mnemonicOf() derives from the
    // name is stored, so the medicine can still be found by mnemonic.
    const QStringView mnemonic = text(&store::Medicine::mnemonic);
    if (mnemonic.isEmpty())
        appendFolded(store::mnemonicOf(text(&store::Medicine::name).toString()));
    else
        appendFolded(mnemonic);
    // Keys are written in the order Mnemonic, Name, Code, Maker, which must match the Key enum,
    // because key() adds the enum value to fieldSlots.
    appendFolded(text(&store::Medicine::name));
    appendFolded(text(&store::Medicine::code));
    appendFolded(text(&store::Medicine::maker));
    // size() counts this list, so the medicine counts only once all its slots are written.
    m_places.push_back(place);
}

void CatalogueIndex::append(const store::Medicine& medicine)
{
    store::MedicineTexts texts;
    // Each column's member is copied through its member pointer into the text slot with the same
    // index.
    for (size_t slot = 0; slot < store::medicineColumnCount; ++slot)
        texts[slot] = medicine.*store::medicineColumns()[slot].field;
    append(texts);
}

void CatalogueIndex::seal()
{
    // This closing offset lets slice() read the last slot of the last medicine, whose end is
    // m_starts[at + 1].
    m_starts.push_back(quint32(m_text.size()));
    const quint32 count = quint32(size());
    // Two passes over the keys: count each character's medicines, then place them. A medicine is counted once per
    // character however often its keys hold it.
    const auto build = [&](Postings& postings, const auto& forEachCharacter) {
        // Counts go one place ahead, at c + 1, so after the running sum sizes[c] is where c's run
        // starts; for example, if only 'A' (2 medicines) and 'B' (3) occur, starts['A'] = 0,
        // starts['B'] = 2, starts['C'] = 5.
        std::vector<quint32> sizes(characters + 1, 0);
        // Medicines are visited in increasing order, so checking last[c] against the current i is
        // enough to skip a character seen again in the same medicine.
        std::vector<quint32> last(characters, nobody);
        for (quint32 i = 0; i < count; ++i) {
            forEachCharacter(i, [&](char16_t c) {
                if (last[c] != i) {
                    last[c] = i;
                    ++sizes[size_t(c) + 1];
                }
            });
        }
        for (size_t c = 1; c <= characters; ++c)
            sizes[c] += sizes[c - 1];
        // The starts are copied before sizes is reused as the write cursor of each run in the
        // second pass.
        postings.starts = sizes;
        postings.list.resize(sizes[characters]);
        // Reset so the second pass skips repeats exactly as the first did, which makes each run
        // fill to precisely its counted size.
        std::fill(last.begin(), last.end(), nobody);
        for (quint32 i = 0; i < count; ++i) {
            forEachCharacter(i, [&](char16_t c) {
                if (last[c] != i) {
                    last[c] = i;
                    // Medicines are placed in increasing order, so each run is sorted in ascending
                    // order.
                    postings.list[sizes[c]++] = i;
                }
            });
        }
    };
    // The Code key is left out here; codes are found only by their first character, in
    // m_codeStarting.
    build(m_holding, [this](quint32 i, const auto& note) {
        for (const Key key : { Key::Mnemonic, Key::Name, Key::Maker }) {
            for (const char16_t c : this->key(i, key))
                note(c);
        }
    });
    // Only the code's first code unit is noted, and an empty code adds nothing.
    build(m_codeStarting, [this](quint32 i, const auto& note) {
        const std::u16string_view code = key(i, Key::Code);
        if (!code.empty())
            note(code.front());
    });
}

// The last slot of the last medicine can be read only after seal() has pushed the closing offset.
std::u16string_view CatalogueIndex::slice(qsizetype i, size_t slot) const
{
    const size_t at = size_t(i) * slotCount + slot;
    return std::u16string_view(m_text).substr(m_starts[at], m_starts[at + 1] - m_starts[at]);
}

store::Medicine CatalogueIndex::medicine(qsizetype i) const
{
    store::Medicine medicine;
    for (const store::MedicineColumn& column : store::medicineColumns())
        medicine.*column.field = field(i, column.field);
    return medicine;
}

QString CatalogueIndex::field(qsizetype i, QString store::Medicine::*field) const
{
    const std::u16string_view text = slice(i, fieldSlot(field));
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

std::u16string_view CatalogueIndex::key(qsizetype i, Key key) const
{
    return slice(i, fieldSlots + size_t(key));
}

std::span<const quint32> CatalogueIndex::postings(const Postings& postings, char16_t c)
{
    // Before seal() has run, starts is empty, so every character gives an empty span instead of
    // reading past the vector.
    if (postings.starts.empty())
        return {};
    const quint32 from = postings.starts[c];
    return std::span<const quint32>(postings.list).subspan(from, postings.starts[size_t(c) + 1] - from);
}

} // namespace transaction
