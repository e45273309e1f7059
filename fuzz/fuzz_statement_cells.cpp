// The readers of statement cells and page text behind the finance files: any
// text is read without crashing; an amount read is written back and read
// again to the same cents; a date read in a format is written in it and read
// back to the same day, month and year; a period found never ends before it
// starts. The first line of the input is taken as a date format, the rest as
// cells and page text.

#include "books/MoneyText.h"
#include "books/StatementDates.h"

#include <cstdint>
#include <cstdlib>

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = text.split(u'\n');

    for (const QString &line : lines) {
        const MoneyRead money = readMoney(line);
        if (money.ok() == (money.problem != MoneyRead::Problem::None))
            std::abort();
        if (money.ok()) {
            const qint64 cents = *money.cents;
            const qint64 whole = cents / 100;
            const qint64 part = cents % 100 < 0 ? -(cents % 100) : cents % 100;
            const QString written = QStringLiteral("%1%2.%3")
                                        .arg(cents < 0 && whole == 0 ? QStringLiteral("-") : QString())
                                        .arg(whole)
                                        .arg(part, 2, 10, QLatin1Char('0'));
            const MoneyRead again = readMoney(written);
            if (!again.ok() || *again.cents != cents)
                std::abort();
        }
    }

    if (const std::optional<DateFormat> format = DateFormat::parse(lines.first())) {
        for (const QString &cell : lines.mid(1)) {
            const std::optional<PrintedDate> printed = format->read(cell);
            if (!printed || !printed->year)
                continue;
            const QDate date(*printed->year, printed->month, printed->day);
            if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
                continue;
            const std::optional<PrintedDate> back = format->read(format->write(date));
            if (!back || back->day != printed->day || back->month != printed->month
                || (format->pattern().contains(QLatin1String("YYYY")) && back->year != printed->year))
                std::abort();
        }
    }
    (void)formatsReadingAll(lines.mid(1));
    for (bool monthFirst : {false, true}) {
        if (const auto period = findStatementPeriod(text, monthFirst); period && period->to < period->from)
            std::abort();
    }
    return 0;
}
