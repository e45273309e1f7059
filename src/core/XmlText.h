#pragma once

#include <QString>

namespace tf {

// Whether XML 1.0 allows the code point in a document: tab, line feed,
// carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 up. Other
// controls, U+FFFE, U+FFFF and lone surrogates make the document invalid, and
// spreadsheet programs refuse the whole workbook over one of them.
bool isXmlChar(char32_t codePoint);

// The text with every character XML forbids replaced by replacement, or
// dropped when replacement is null. Surrogate pairs are kept whole.
QString xmlSafeText(const QString &text, QChar replacement = QChar());

// The text cut to at most units UTF-16 units, never between the two halves
// of a surrogate pair.
QString cutToUnits(const QString &text, qsizetype units);

} // namespace tf
