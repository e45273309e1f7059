/*
 * Turns the --pages text into a list of page numbers in ascending order. It tells a text that is
 * no range at all (a usage error) apart from a range that lies outside the document (bad input).
 */
#include "PageRange.h"

#include "OutputTarget.h"

#include <QRegularExpression>

#include <climits>

namespace tf::cli {

namespace {

// A page number as written; numbers too large for an int count as INT_MAX,
// which lies outside every document all the same.
int pageNumber(const QString &digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : INT_MAX;
}

} // namespace

PageSelection parsePageSelection(const QString &text, int pageCount)
{
    PageSelection s;
    const QString t = text.trimmed();
    if (t == QLatin1String("all")) {
        // "all" on a document of zero pages gives an empty list and no error.
        for (int p = 1; p <= pageCount; ++p)
            s.pages.append(p);
        return s;
    }
    // Digits only: "-3" or "+3" fail as usage errors, while "0" matches and then fails as outside
    // the document.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    const auto m = pattern.match(t);
    if (!m.hasMatch()) {
        s.error = QStringLiteral("pages \"%1\" is not all, N or A-B").arg(shortened(text));
        s.usageError = true;
        return s;
    }
    const int first = pageNumber(m.captured(1));
    // "5" gives first = last = 5; "3-7" gives 3 to 7.
    const int last = m.captured(2).isEmpty() ? first : pageNumber(m.captured(2));
    if (first > last) {
        s.error = QStringLiteral("pages %1: the range is reversed").arg(shortened(t));
        s.usageError = true;
        return s;
    }
    // usageError stays false here. With pageCount 4, "3-9" gives "outside the document, which has
    // 4 pages".
    if (first < 1 || last > pageCount) {
        s.error = QStringLiteral("pages %1: outside the document, which has %2 page%3")
                      .arg(shortened(t))
                      .arg(pageCount)
                      .arg(pageCount == 1 ? QString() : QStringLiteral("s"));
        return s;
    }
    for (int p = first; p <= last; ++p)
        s.pages.append(p);
    return s;
}

} // namespace tf::cli
