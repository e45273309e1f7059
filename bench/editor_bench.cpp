// Measures the data editor on a large statement: 12,000 extracted rows of six
// columns in the main window. Prints the time to open the editor (grid built
// and painted), to run each tool and one undo after it, to build the running
// balance, and the memory that 50 whole-table actions keep on the undo stack.
// Then the smart categorizer on 12,000 rows with 5,000 distinct descriptions:
// the analysis, filtering the concept list on each key press, adding a rule
// (with the preview recomputed), applying, and the financial summary.
//
//   QT_QPA_PLATFORM=offscreen editor-bench [ROWS]

#include "editor/DataEditor.h"
#include "editor/SmartCategorizer.h"
#include "editor/grid/SpreadsheetGrid.h"
#include "editor/widgets/CategorizerDialog.h"
#include "editor/widgets/CategorizerWorkView.h"
#include "editor/widgets/DataEditorWindow.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include <cstdio>
#include <functional>

namespace {

// report only marks a figure MISSED; the program still exits with 0.
constexpr double kOpenGoalMs = 300;
constexpr double kActionGoalMs = 100;
constexpr double kMemoryGoalMb = 100;

// Resident memory of this process in bytes (Linux), or -1 where unknown.
long long residentBytes()
{
    long long bytes = -1;
    // Outside Linux the open fails and -1 is returned, which main checks before it computes the
    // memory figure.
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            // Only the VmRSS line matches the pattern; its value is in kilobytes, hence the factor
            // 1024.
            if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
                bytes = 1024LL * kilobytes;
        }
        std::fclose(status);
    }
    return bytes;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char *what, double ms, double goal)
{
    // The label is padded to 44 columns so the figures line up; a figure equal to its goal counts
    // as missed.
    std::printf("%-44s %9.1f ms   (goal < %.0f ms)%s\n", what, ms, goal, ms < goal ? "" : "  MISSED");
}

// A statement line: every tenth row is a stray header or footer line with
// one filled cell, the kind Delete Isolated Rows removes.
tf::RowList statementRows(int count)
{
    tf::RowList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        tf::ExtractedRow row;
        // Rows 9, 19, 29 and so on carry only a Date cell, which makes them the isolated rows that
        // Delete Isolated Rows removes.
        if (i % 10 == 9) {
            row.set(QStringLiteral("Date"), QStringLiteral("Continued on next page"));
        } else {
            // The month advances every thousand rows and wraps after twelve: row 12345 gets day 1
            // + 25 = 26 and month 1 + 12 % 12 = 1, "26/1/2024".
            row.set(QStringLiteral("Date"), QStringLiteral("%1/%2/2024").arg(1 + i % 28).arg(1 + i / 1000 % 12));
            row.set(QStringLiteral("Description"), QStringLiteral("Card payment Store %1 ref %2").arg(i % 97).arg(i));
            row.set(QStringLiteral("Reference"), QStringLiteral("TX%1").arg(100000 + i));
            // Two rows in three carry a debit with dot thousands and comma decimals, such as
            // "1.001,01" for row 1; the third carries a credit instead, which gives the swap step
            // numbers to change.
            row.set(QStringLiteral("Debit"), i % 3 ? QStringLiteral("1.%1,%2").arg(i % 1000, 3, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0')) : QString());
            row.set(QStringLiteral("Credit"), i % 3 ? QString() : QStringLiteral("%1,50").arg(i % 5000));
            row.set(QStringLiteral("Balance"), QStringLiteral("%1.%2,00").arg(10 + i % 90).arg(i % 1000, 3, 10, QChar(u'0')));
        }
        // Every fortieth row also gets the page-number key, marking the end of each 40-row page.
        if (i % 40 == 39)
            row.set(tf::kPageNumberKey, QStringLiteral("PAGE %1").arg(i / 40 + 1));
        rows.append(row);
    }
    return rows;
}

// Rows for the categorizer: `distinct` descriptions, a third of the rows
// credits, the rest debits.
tf::RowList categorizerRows(int count, int distinct)
{
    static const char *const kinds[] = {"Supermarket", "Coffee Bar", "Fuel Station", "Pharmacy", "Transfer from",
                                        "Online Store", "Restaurant", "Bookshop"};
    tf::RowList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 5000, so each run of 5,000 consecutive rows meets every
        // description once: row 1 gets d = 2919.
        const int d = (i * 7919) % distinct;
        tf::ExtractedRow row;
        row.set(QStringLiteral("Date"), QStringLiteral("%1/%2/2024").arg(1 + i % 28).arg(1 + i / 1000 % 12));
        // The kind is chosen by d % 8 and d itself is appended, so each d yields its own
        // description text.
        row.set(QStringLiteral("Description"), QStringLiteral("%1 %2").arg(QLatin1String(kinds[d % 8])).arg(d));
        // The side depends on d, not i, so a description is always a debit or always a credit; d
        // divisible by 3 gives credits.
        row.set(QStringLiteral("Debit"), d % 3 ? QStringLiteral("%1,%2").arg(1 + i % 900).arg(i % 100, 2, 10, QChar(u'0')) : QString());
        row.set(QStringLiteral("Credit"), d % 3 ? QString() : QStringLiteral("1.%1,00").arg(i % 1000, 3, 10, QChar(u'0')));
        rows.append(row);
    }
    return rows;
}

void benchCategorizer(QApplication &application, tf::AppController &app, tf::MainWindow &window, int rowCount)
{
    constexpr int kDistinct = 5000;
    // Replacing the extracted data and refreshing the preview gives the editor a new table; events
    // are processed so the window takes in the change before the editor opens.
    app.state().extractedData = categorizerRows(rowCount, kDistinct);
    app.state().updateDataPreview();
    application.processEvents();
    tf::DataEditor &editor = app.dataEditor();
    tf::SmartCategorizer &categorizer = editor.categorizer();
    editor.openEditor();
    application.processEvents();
    std::printf("\nSmart categorizer, %d rows, %d distinct descriptions\n", rowCount, kDistinct);

    tf::CategorizerDialog *dialog = window.dataEditorWindow()->categorizerDialog();
    tf::CategorizerWorkView *work = dialog->workView();
    // Opening the categorizer before the timer starts keeps dialog setup out of the analysis
    // figure.
    categorizer.openSmartCategorizer();
    application.processEvents();
    // The forced repaint inside the timed block makes the figure include drawing the concept list,
    // not only computing it.
    const double analysis = timeMs([&] {
        const tf::CategorizerSetup &setup = categorizer.setup();
        categorizer.startCategorizerAnalysis(setup.source, setup.insertAfter, setup.debit, setup.credit);
        work->conceptList()->viewport()->repaint();
    });
    std::printf("  (%lld concepts)\n", static_cast<long long>(categorizer.concepts().size()));
    report("analysis (concept list shown)", analysis, kActionGoalMs);

    double slowestKey = 0;
    // The seven characters are typed one at a time, and only the slowest key press is kept.
    for (const QChar c : QStringLiteral("store 1")) {
        slowestKey = std::max(slowestKey, timeMs([&] {
            work->filterField()->insert(QString(c));
            work->conceptList()->viewport()->repaint();
        }));
    }
    report("filter the concept list, slowest key press", slowestKey, kActionGoalMs);
    work->filterField()->clear();

    // A store of rules a user builds over months, then one more.
    for (int i = 0; i < 200; ++i)
        categorizer.addSmartRule(QStringLiteral("no such text %1").arg(i), QStringLiteral("Unused"));
    // Pending events and deferred deletions left by the 200 rules are flushed first, so their cost
    // does not land in the timed rule.
    application.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double addRule = timeMs([&] {
        categorizer.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Food"));
        application.processEvents();
        // Deferred deletions are sent inside the timing, so objects that the rule's update
        // scheduled for deletion are destroyed within the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    report("add a rule after 200 (list, rules, preview)", addRule, kActionGoalMs);
    // The first three visible concepts are toggled, and the timed call below with an empty pattern
    // is the one reported as adding rules from the three selected concepts.
    for (int i = 0; i < 3; ++i)
        categorizer.toggleConcept(categorizer.concepts().at(categorizer.visibleConcepts().at(i)).text);
    application.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double addExact = timeMs([&] {
        categorizer.addSmartRule(QString(), QStringLiteral("Picked"));
        application.processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    report("add rules from 3 selected concepts", addExact, kActionGoalMs);
    report("Apply to Sheet", timeMs([&] {
               categorizer.applyCategorization();
               application.processEvents();
           }),
           kActionGoalMs);
    report("financial summary", timeMs([&] {
               categorizer.openSummaryReport();
               application.processEvents();
           }),
           kActionGoalMs);
    categorizer.closeSummary();
    categorizer.clearSmartRules();
    editor.closeEditor();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    tf::Motion::instance().setLowSpec(true);
    // The row count comes from the first argument with a floor of 10, so "5" gives 10; without an
    // argument it is 12,000.
    const int rowCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 12000;

    tf::ScriptedHostServices host;
    tf::AppController app(host, tf::createPopplerEngine());
    tf::MainWindow window(app);
    window.resize(1280, 860);
    window.show();
    application.processEvents();
    app.state().prefs.set("pageBreakStyle", "line");
    app.state().extractedData = statementRows(rowCount);
    app.state().updateDataPreview();
    application.processEvents();

    tf::DataEditor &editor = app.dataEditor();
    std::printf("Data editor, %d extracted rows x 6 columns\n", rowCount);
    const double open = timeMs([&] {
        editor.openEditor();
        // Repainting the Extract grid inside the timer makes the open figure include painting.
        window.dataEditorWindow()->grid(tf::EditorTab::Extract)->view()->viewport()->repaint();
    });
    report("open the editor (grid built and painted)", open, kOpenGoalMs);
    tf::SheetModel *grid = editor.grid(tf::EditorTab::Extract);

    report("search and replace over all cells", timeMs([&] { editor.performSearchReplace("store", "Shop"); }),
           kActionGoalMs);
    // Each tool is followed by a timed undo, so the next tool starts from the same table.
    report("  one undo", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    // The count runs on every key typed in the search field.
    const tf::SearchOptions wholeWord{false, true};
    report("match count as typed (any case)", timeMs([&] { editor.countMatches("store", {}); }), kActionGoalMs);
    report("match count as typed (whole word)", timeMs([&] { editor.countMatches("store", wholeWord); }),
           kActionGoalMs);
    report("Replace (the next match)", timeMs([&] { editor.replaceNext("store", "Shop", {}, {}); }), kActionGoalMs);
    report("Replace All, whole word", timeMs([&] { editor.replaceAll("store", "Shop", wholeWord); }), kActionGoalMs);
    report("  one undo", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    // This untimed undo reverses Replace (the next match); the timed one before it reversed
    // Replace All, so the table is back to its state before the search tools.
    editor.customUndo();
    report("delete 2,000 rows with gaps (one step)", timeMs([&] {
               QList<int> rows;
               // Every second row among the first 4,000, which is 2,000 rows on a table long
               // enough, removed as one list so it makes one history step.
               for (int r = 0; r < 4000 && r < grid->rowCount(); r += 2)
                   rows.append(r);
               grid->removeRowList(rows);
           }),
           kActionGoalMs);
    report("  one undo", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    report("merge a row into the row above", timeMs([&] { grid->mergeRowIntoAbove(6000); }), kActionGoalMs);
    report("  one undo", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    report("Delete Isolated Rows", timeMs([&] { editor.deleteIsolatedRows(); }), kActionGoalMs);
    // Printed before the undo, so the count shows what the deletion left.
    std::printf("  (%d rows left)\n", grid->rowCount());
    report("  one undo", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    // Indexes 3 and 4 are taken as the Debit and Credit columns, the same pair BalanceChoice gets
    // below with 5 as the balance.
    report("Swap . and , on two columns", timeMs([&] { editor.switchCommasAndDots({3, 4}); }), kActionGoalMs);
    // The swap records per-cell steps on the grid's own history, and the following undo is
    // reported as undoing one cell.
    std::printf("  (%lld cell steps on the grid's history)\n", static_cast<long long>(grid->history().size()));
    report("  one undo (one cell)", timeMs([&] { editor.customUndo(); }), kActionGoalMs);
    report("running balance (Calculate)",
           timeMs([&] { editor.confirmBalanceCalc(tf::BalanceChoice{3, 4, 5, QStringLiteral("1.000,00")}); }),
           kActionGoalMs);
    // Switching back to the Extract tab keeps the memory loop below on the same grid.
    editor.switchTab(tf::EditorTab::Extract);

    // 50 whole-table actions: each makes one row isolated and deletes it,
    // leaving a full snapshot of the table (and the cell history) on the stack.
    application.processEvents();
    // Memory is read after pending events are handled, so the difference covers the 50 actions and
    // what they keep.
    const long long before = residentBytes();
    const double bulk = timeMs([&] {
        for (int i = 0; i < 50; ++i) {
            QList<tf::CellEdit> clear;
            // Blanks columns 1 to 5 of row i*7 of the current table, leaving only its Date cell,
            // so the row becomes isolated and the next call deletes it.
            for (int column = 1; column < 6; ++column)
                clear.append(tf::CellEdit{column, i * 7, QString()});
            grid->setValue(clear);
            editor.deleteIsolatedRows();
        }
    });
    application.processEvents();
    const long long after = residentBytes();
    std::printf("50 whole-table actions: %lld snapshots kept, %.1f ms each\n",
                static_cast<long long>(editor.bulkActionHistory().size()), bulk / 50);
    if (before >= 0 && after >= 0) {
        // Resident growth in mebibytes; it can come out negative if memory was returned between
        // the two readings.
        const double addedMb = (after - before) / (1024.0 * 1024.0);
        std::printf("%-44s %9.1f MB   (goal < %.0f MB)%s\n", "memory added by 50 whole-table actions", addedMb,
                    kMemoryGoalMb, addedMb < kMemoryGoalMb ? "" : "  MISSED");
    } else {
        std::printf("memory added by 50 whole-table actions: not measurable here\n");
    }
    editor.closeEditor();
    application.processEvents();

    // The categorizer part reuses the same controller and window after the editor has closed,
    // replacing the table with its own rows.
    benchCategorizer(application, app, window, rowCount);
    return 0;
}
