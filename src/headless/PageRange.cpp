#include "PageRange.h"

#include <QRegularExpression>

namespace tf::cli {

PageSelection parsePageSelection(const QString &text, int pageCount)
{
    PageSelection s;
    const QString t = text.trimmed();
    if (t == QLatin1String("all")) {
        for (int p = 1; p <= pageCount; ++p)
            s.pages.append(p);
        return s;
    }
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    const auto m = pattern.match(t);
    if (!m.hasMatch()) {
        s.error = QStringLiteral("pages \"%1\" is not all, N or A-B").arg(text);
        s.usageError = true;
        return s;
    }
    const int first = m.captured(1).toInt();
    const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
    if (first > last) {
        s.error = QStringLiteral("pages %1: the range is reversed").arg(t);
        s.usageError = true;
        return s;
    }
    if (first < 1 || last > pageCount) {
        s.error = QStringLiteral("pages %1: outside the document, which has %2 page%3")
                      .arg(t)
                      .arg(pageCount)
                      .arg(pageCount == 1 ? QString() : QStringLiteral("s"));
        return s;
    }
    for (int p = first; p <= last; ++p)
        s.pages.append(p);
    return s;
}

} // namespace tf::cli
