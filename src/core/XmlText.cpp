/*
 * Cleans text for XML output. isXmlChar tests one code point against the XML 1.0 character ranges.
 * xmlSafeText walks UTF-16 text by code point with that test and builds a new string only once a
 * forbidden code point turns up. cutToUnits shortens text without splitting a surrogate pair.
 */
#include "XmlText.h"

namespace tf {

bool isXmlChar(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0a || c == 0x0d;
    return c <= 0xd7ff || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

QString xmlSafeText(const QString &text, QChar replacement)
{
    // Most text is clean: hand it back shared, without a copy.
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Reports through length how many UTF-16 units the code point takes, so each loop steps over a
    // whole pair. A lone surrogate maps to 0xfffe, which isXmlChar rejects, so it is replaced or
    // dropped like any other forbidden character.
    const auto codePointAt = [&text, n](qsizetype at, qsizetype *length) -> char32_t {
        const QChar c = text.at(at);
        if (c.isHighSurrogate() && at + 1 < n && text.at(at + 1).isLowSurrogate()) {
            *length = 2;
            return QChar::surrogateToUcs4(c, text.at(at + 1));
        }
        *length = 1;
        // A lone surrogate is no character at all.
        return c.isSurrogate() ? char32_t(0xfffe) : char32_t(c.unicode());
    };
    for (qsizetype length = 1; i < n; i += length) {
        if (!isXmlChar(codePointAt(i, &length)))
            break;
    }
    if (i == n)
        return text;
    // Everything before i has passed the test, so it is copied in one piece. Each forbidden code
    // point is one unit and gives at most one replacement unit, so the result is never longer than
    // n.
    QString out = text.left(i);
    out.reserve(n);
    for (qsizetype length = 1; i < n; i += length) {
        if (isXmlChar(codePointAt(i, &length)))
            out.append(QStringView(text).mid(i, length));
        else if (!replacement.isNull())
            out.append(replacement);
    }
    return out;
}

QString cutToUnits(const QString &text, qsizetype units)
{
    if (text.size() <= units)
        return text;
    // With units 5 and a high surrogate at index 4, the cut is made at 4 units so the pair is not
    // split.
    if (units > 0 && text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

} // namespace tf
