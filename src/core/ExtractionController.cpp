/*
 * Drives one extraction at a time. processExtraction may ask before replacing edited rows;
 * startExtraction checks the active document, builds an ExtractionRun over the chosen pages and
 * wires its signals; the handlers write finished or partial results into AppState and save them.
 * The document id and page source captured at start are compared on every progress and result
 * signal, so a run whose document was switched away is cancelled and its results dropped. finish
 * releases the run, clears the capture and reports the controller idle, and restart and abandon
 * both go through it.
 */
#include "ExtractionController.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcExtraction, "tallyfold.extraction")

namespace tf {

namespace {

// Pages that went over their read budget, named up to a few.
QString skippedPagesMessage(const QList<int> &pages)
{
    constexpr qsizetype kNamed = 10;
    QStringList numbers;
    for (qsizetype i = 0; i < std::min(pages.size(), kNamed); ++i)
        numbers.append(QString::number(pages.at(i)));
    if (pages.size() > kNamed)
        numbers.append(QStringLiteral("and %1 more").arg(pages.size() - kNamed));
    if (pages.size() == 1)
        return QStringLiteral("Page %1 could not be read (it took too long, or held too much text or too large an image) and was skipped.")
            .arg(numbers.first());
    return QStringLiteral("Pages %1 could not be read (they took too long, or held too much text or too large an image) and were skipped.")
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace

ExtractionController::ExtractionController(AppState &state, QObject *parent)
    : QObject(parent)
    , m_state(state)
{
}

ExtractionController::~ExtractionController() = default;

void ExtractionController::processExtraction()
{
    // When the run would be refused or skipped anyway, when nothing edited would be lost, or when
    // no confirm callback is set, startExtraction is called at once so its own refusals and
    // messages apply.
    const bool wouldRun = m_state.activePdf && !m_state.pageZones().isEmpty() && !m_run;
    if (!wouldRun || !m_state.hasEditedRows() || !m_confirm) {
        startExtraction();
        return;
    }
    // A second click while the question is open is ignored rather than asking twice.
    if (m_asking)
        return;
    m_asking = true;
    const std::optional<QString> docId = m_state.activeDocId;
    m_confirm(QStringLiteral("Extract again and replace your edited rows?"),
              [guard = QPointer<ExtractionController>(this), docId](bool yes) {
                  if (!guard)
                      return;
                  // Cleared for either answer, so the next click asks again.
                  guard->m_asking = false;
                  // An answer for a document no longer shown changes nothing.
                  if (yes && guard->m_state.activeDocId == docId)
                      guard->startExtraction();
              });
}

void ExtractionController::startExtraction()
{
    // Cached editor tabs go first, also when the run is refused.
    m_state.cachedBalanceData.reset();
    m_state.cachedCategoryData.reset();

    if (!m_state.activePdf) {
        emit message(QStringLiteral("Please upload PDF."));
        return;
    }
    if (m_state.pageZones().isEmpty()) {
        emit message(QStringLiteral("Please draw columns first."));
        return;
    }
    if (m_run)
        return;

    // The rows of the previous run stay until this one ends: a document
    // switched away from meanwhile keeps them, and Settings saved meanwhile
    // still see that there are rows to bring up to date.
    m_docId = m_state.activeDocId;
    m_source = m_state.activePdf;
    int pageCount = 0;
    try {
        // pageCount may throw; the message is shown and no run is made, so busyChanged(true) is
        // never emitted.
        pageCount = m_source->pageCount();
    } catch (const std::exception &e) {
        emit message(QStringLiteral("Error extracting: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    // In single-page mode only the page shown is read, otherwise pages 1 to pageCount. Tolerance
    // is taken once here, while the other settings are read afresh for each page through the
    // settings provider.
    const QList<int> pages = pageRange(m_state.pageMode == PageMode::All, m_state.pageNum, pageCount);
    const double tolerance = m_state.prefs.rowTolerance();

    m_run = std::make_unique<ExtractionRun>(
        m_source, pages,
        [this](int page) {
            // Zones are read when the run reaches the page; a run whose
            // document went away reads nothing more.
            return runStillOwnsDocument() ? m_state.zonesMap.value(page) : ZoneList();
        },
        [this, tolerance] {
            const ExtractionPrefs &p = m_state.prefs;
            return PageExtractionSettings{tolerance, p.overlapShare(), p.mergeRows(), p.showPageBreaks()};
        });

    PageReadBudget budget;
    // Seconds become milliseconds: a timeout of 20 gives 20000 ms, and pageTimeoutSeconds already
    // keeps the figure between 1 and 3600.
    budget.timeLimit = std::chrono::milliseconds(qint64(m_state.prefs.pageTimeoutSeconds() * 1000));
    m_run->setReadBudget(budget);

    m_pagesWithoutText.clear();
    // The list is reset for each run and filled as pages without text are met.
    connect(m_run.get(), &ExtractionRun::pageWithoutText, this,
            [this](int pageNumber) { m_pagesWithoutText.append(pageNumber); });
    connect(m_run.get(), &ExtractionRun::progress, this, [this](int done, int total) {
        // A progress signal is where a document switch during the run is noticed; the run is then
        // abandoned and no progress is reported.
        if (!runStillOwnsDocument()) {
            abandon();
            return;
        }
        emit progress(done, total);
    });
    connect(m_run.get(), &ExtractionRun::finished, this, [this](const ExtractionResult &result) {
        if (runStillOwnsDocument()) {
            // Rows from the run replace any edited ones, so the edited flag is cleared, and the
            // stop page is cleared because the run reached its last page.
            m_state.extractedData = result.rows;
            m_state.extractedRowsEdited = false;
            m_state.setHighlights(result.highlights);
            m_state.extractedPages = result.pagesDone;
            m_state.extractionStoppedAt.reset();
            m_state.extractionBlankPages = result.pagesBlank;
            m_state.updateDataPreview();
            emit m_state.overlayChanged();
            m_state.saveCurrentDocState();
            // Skipped pages take priority: the notice about pages without text is shown only when
            // no page was skipped.
            if (!result.pagesSkipped.isEmpty())
                emit message(skippedPagesMessage(result.pagesSkipped));
            else if (!m_pagesWithoutText.isEmpty())
                emit pagesWithoutText(m_pagesWithoutText);
        }
        // finish runs whether or not the results were kept, so the busy state ends either way.
        finish();
    });
    connect(m_run.get(), &ExtractionRun::failed, this,
            [this](const QString &text, const ExtractionResult &partial) {
                qCWarning(lcExtraction) << "extraction failed:" << text;
                if (runStillOwnsDocument()) {
                    // Pages finished before the failure keep their rows, and
                    // the preview shows exactly those, marked as partial.
                    m_state.extractedData = partial.rows;
                    m_state.extractedRowsEdited = false;
                    m_state.setHighlights(partial.highlights);
                    m_state.extractedPages = partial.pagesDone;
                    // m_run is still set here because finish has not run yet.
                    m_state.extractionStoppedAt = pageAfter(m_run->pages(), partial.pagesDone);
                    m_state.extractionBlankPages = partial.pagesBlank;
                    m_state.updateDataPreview();
                    emit m_state.overlayChanged();
                    m_state.saveCurrentDocState();
                    emit message(QStringLiteral("Error extracting: %1").arg(text));
                }
                finish();
            });

    emit busyChanged(true);
    m_run->start();
}

void ExtractionController::restart()
{
    // A run in progress is cancelled and released first, since startExtraction refuses to start
    // while m_run is set.
    if (m_run) {
        m_run->cancel();
        finish();
    }
    processExtraction();
}

std::optional<int> ExtractionController::pageAfter(const QList<int> &pages, const QList<int> &done)
{
    // Example: pages {3,4,5,6} with done {3,4} gives index 2, so page 5; with done empty, page 3;
    // with done ending at 6, nothing. A last done page not found in pages gives -1 + 1 = 0, the
    // first page.
    const qsizetype next = done.isEmpty() ? 0 : pages.indexOf(done.last()) + 1;
    if (next < 0 || next >= pages.size())
        return std::nullopt;
    return pages.at(next);
}

void ExtractionController::abandon()
{
    if (!m_run)
        return;
    m_run->cancel();
    finish();
}

bool ExtractionController::runStillOwnsDocument() const
{
    // Both must match, so a new source object loaded under the same document id also counts as a
    // different document.
    return m_state.activeDocId == m_docId && m_state.activePdf == m_source;
}

void ExtractionController::finish()
{
    if (!m_run)
        return;
    // The run may be the sender of the signal being handled: delete it later.
    m_run.release()->deleteLater();
    m_source.reset();
    m_docId.reset();
    emit busyChanged(false);
}

} // namespace tf
