#pragma once

#include "AppState.h"
#include "ExtractionRun.h"

#include <QObject>

#include <memory>

namespace tf {

// Runs an extraction of the active document on the application state: the
// refusals, the busy state of the Extract Data button, and writing the results
// back. At most one run is in progress, and it writes only to the document that
// was active when it started; a run whose document is no longer active is
// abandoned and its results dropped.
class ExtractionController : public QObject
{
    Q_OBJECT
public:
    explicit ExtractionController(AppState &state, QObject *parent = nullptr);
    ~ExtractionController() override;

    void processExtraction();
    // Runs again from the start with the settings of now, stopping a run in
    // progress first (its rows would reflect the settings before).
    void restart();
    // Drops the run in progress, if any (its document was switched or removed).
    void abandon();
    bool isBusy() const { return m_run != nullptr; }

signals:
    void busyChanged(bool busy);
    void progress(int pagesDone, int pageCount);
    // A message for the user (refusals and failures).
    void message(const QString &text);
    // A finished run met pages with zones but without any text (scans, most
    // likely); they gave no rows.
    void pagesWithoutText(const QList<int> &pages);

private:
    // The page of the run that follows the last one done: where it stopped.
    static std::optional<int> pageAfter(const QList<int> &pages, const QList<int> &done);
    bool runStillOwnsDocument() const;
    void finish();

    AppState &m_state;
    std::unique_ptr<ExtractionRun> m_run;
    std::optional<QString> m_docId;
    std::shared_ptr<const PageSource> m_source;
    QList<int> m_pagesWithoutText;
};

} // namespace tf
