// Finance files of a 12,000-row statement: reading the table by its column
// roles (amounts, dates and years), then writing OFX, camt.053 and QIF.
// Best of a few rounds, in milliseconds, beside the 200 ms each file may take.

#include "books/FinanceFiles.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>

using namespace tf;

namespace {

constexpr int kRows = 12000;
constexpr int kRounds = 5;
constexpr double kBudgetMs = 200;

const QStringList kColumns{"Date", "Value date", "Description", "Reference", "Amount", "Balance"};

QList<QStringList> table()
{
    QList<QStringList> rows;
    rows.reserve(kRows);
    qint64 balance = 100000;
    for (int i = 0; i < kRows; ++i) {
        const qint64 cents = i % 3 ? -(1 + i % 9973) : 250000 + i;
        balance += cents;
        const auto money = [](qint64 c) {
            const qint64 m = c < 0 ? -c : c;
            return QStringLiteral("%1,%2%3").arg(m / 100).arg(m % 100, 2, 10, QChar(u'0')).arg(c < 0 ? "-" : "");
        };
        // One date a day, a year's statement: dates repeat, as real ones do.
        const QString date = QStringLiteral("%1.%2.").arg(1 + i % 28, 2, 10, QChar(u'0')).arg(1 + i * 12 / kRows, 2, 10, QChar(u'0'));
        rows.append({date, date, QStringLiteral("CARD PAYMENT TO SHOP NUMBER %1 & SONS <LONDON>").arg(i % 500),
                     QStringLiteral("REF%1").arg(100000 + i), money(cents), money(balance)});
    }
    return rows;
}

// Wall time and processor time: on a machine shared with other work the
// second tells what the code costs, the first what a user waits.
struct Timing
{
    double wallMs = 1e100;
    double cpuMs = 1e100;
    Timing operator+(const Timing &other) const { return {wallMs + other.wallMs, cpuMs + other.cpuMs}; }
};

Timing bestOf(const std::function<void()> &work)
{
    Timing best;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        work();
        best.cpuMs = std::min(best.cpuMs, double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
        best.wallMs = std::min(best.wallMs, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, const Timing &t, qsizetype bytes)
{
    std::printf("%-34s %8.1f ms wall  %8.1f ms cpu  %5.2f of the budget (cpu)  %8.1f kB\n", what, t.wallMs, t.cpuMs,
                t.cpuMs / kBudgetMs, bytes / 1024.0);
}

} // namespace

int main()
{
    const QList<QStringList> rows = table();
    ColumnRoles roles;
    roles.set("Date", ColumnRole::Date);
    roles.set("Value date", ColumnRole::ValueDate);
    roles.set("Description", ColumnRole::Description);
    roles.set("Reference", ColumnRole::Reference);
    roles.set("Amount", ColumnRole::Amount);
    roles.set("Balance", ColumnRole::Balance);
    StatementSettings settings;
    settings.account = "DE44500105175407324931";
    settings.year = 2024;

    Statement statement;
    const Timing readMs = bestOf([&] { statement = readStatement(kColumns, rows, roles, settings, std::nullopt).statement; });
    if (statement.transactions.size() != kRows || !statement.problems.isEmpty()) {
        std::printf("the table did not read: %lld transactions, %lld problems\n",
                    qint64(statement.transactions.size()), qint64(statement.problems.size()));
        return 1;
    }
    QByteArray ofx;
    QByteArray camt;
    QByteArray qif;
    const Timing ofxMs = bestOf([&] { ofx = ofxDocument({statement}, settings); });
    const Timing camtMs = bestOf([&] { camt = camt053Document({statement}, settings); });
    const Timing qifMs = bestOf([&] { qif = qifDocument({statement}, settings, "DD.MM.YYYY"); });

    std::printf("%d rows, best of %d rounds\n", kRows, kRounds);
    report("read the table (dates, amounts)", readMs, 0);
    report("write OFX", ofxMs, ofx.size());
    report("write camt.053", camtMs, camt.size());
    report("write QIF", qifMs, qif.size());
    report("table to OFX", readMs + ofxMs, ofx.size());
    report("table to camt.053", readMs + camtMs, camt.size());
    return 0;
}
