// Templates of many zones: the time to parse a template, take its zones
// (names made distinct), copy them for a page and build the columns, for N
// and 2N zones. Linear work doubles with N; the ratio column shows it.

#include "core/ExtractionPrefs.h"
#include "core/PreviewTable.h"
#include "core/ZoneTemplate.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace tf;

namespace {

QByteArray templateOf(int zones, bool sameName)
{
    QByteArray text = "[";
    for (int i = 0; i < zones; ++i) {
        if (i)
            text += ',';
        text += R"({"name":")" + (sameName ? QByteArray("Debit") : "Z" + QByteArray::number(i))
            + R"(","xPct":0.)" + QByteArray::number(i % 9 + 1) + R"(,"yPct":0.1,"wPct":0.05,"hPct":0.8})";
    }
    return text + "]";
}

double secondsFor(int zones, bool sameName)
{
    const QByteArray text = templateOf(zones, sameName);
    QElapsedTimer timer;
    timer.start();
    const TemplateFile file = parseTemplate(text);
    const TemplateZones usable = usableZones(file.array);
    const ZoneList copies = copiesForPage(usable.zones);
    const QStringList columns = csvColumns(copies, ExtractionPrefs());
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!file.ok() || columns.size() < zones)
        std::printf("unexpected: %s, %lld columns\n", qPrintable(file.error), static_cast<long long>(columns.size()));
    return seconds;
}

} // namespace

int main()
{
    std::printf("%-28s %8s %10s %10s %6s\n", "template", "zones", "N (s)", "2N (s)", "ratio");
    for (const bool sameName : {false, true}) {
        const int n = 20000;
        const double single = secondsFor(n, sameName);
        const double twice = secondsFor(2 * n, sameName);
        std::printf("%-28s %8d %10.3f %10.3f %6.2f\n", sameName ? "every zone named Debit" : "distinct names", n,
                    single, twice, twice / single);
    }
    return 0;
}
