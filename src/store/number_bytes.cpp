#include "store/number_bytes.h"

#include "store/numbers.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace store {

namespace {

// Stored amounts are plain decimals such as "1234.50". For those the exact value is the integer of all their digits
// divided by a power of ten; with at most 15 digits and 22 decimals both are exact doubles, and the one division
// rounds once, to the same double as NumValue's correctly rounded reading. Any other text goes to NumValue.
std::optional<double> plainDecimal(const char* text, int bytes)
{
    constexpr int mostDigits = 15;
    static constexpr double powersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    qint64 digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool point = false;
    for (int i = 0; i < bytes; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digitCount > mostDigits)
                return std::nullopt;
            digits = digits * 10 + (c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    return double(digits) / powersOfTen[decimals];
}

} // namespace

double numValueOfUtf8(const char* text, int bytes)
{
    if (!text)
        return 0.0;
    if (const auto plain = plainDecimal(text, bytes))
        return *plain;
    // Short ASCII texts reach NumValue widened on the stack, without an allocation a row.
    constexpr int stackChars = 64;
    if (bytes <= stackChars) {
        char16_t wide[stackChars];
        int i = 0;
        while (i < bytes && static_cast<unsigned char>(text[i]) < 0x80) {
            wide[i] = char16_t(text[i]);
            ++i;
        }
        if (i == bytes)
            return NumValue(QString::fromRawData(reinterpret_cast<const QChar*>(wide), i));
    }
    return NumValue(QString::fromUtf8(text, bytes));
}

} // namespace store
