// Sheet naming: any document names (one per line) give names a workbook
// accepts: 1 to 31 UTF-16 units, no [ ] * / \ ? :, no character XML
// forbids, no lone surrogate, no apostrophe at either end, never History,
// and no two alike in any letter case. Cell text made XML-safe holds no
// forbidden character either.

#include "core/BatchSheets.h"
#include "core/XmlText.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

using namespace tf;

namespace {

bool xmlClean(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c.unicode()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // UTF-16 straight from the bytes, so lone surrogates and U+FFFE reach the namer.
    const QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    if (!xmlClean(xmlSafeText(text)) || !xmlClean(xmlSafeText(text, QChar::ReplacementCharacter)))
        std::abort();

    SheetNamer namer;
    QSet<QString> seen;
    for (const QString &documentName : text.split(u'\n')) {
        const QString name = namer.next(documentName);
        if (name.isEmpty() || name.size() > 31 || !xmlClean(name))
            std::abort();
        for (QChar c : name) {
            if (QStringView(u"[]*/\\?:").contains(c))
                std::abort();
        }
        if (name.startsWith(u'\'') || name.endsWith(u'\'')
            || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
            std::abort();
        if (seen.contains(name.toCaseFolded()))
            std::abort();
        seen.insert(name.toCaseFolded());
    }
    return 0;
}
