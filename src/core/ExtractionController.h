#pragma once

#include "AppState.h"
#include "ExtractionRun.h"

#include <QObject>

#include <functional>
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

    // Asks the user a yes-or-no question; the answer comes to the callback.
    using Confirm = std::function<void(const QString &question, std::function<void(bool yes)> answer)>;
    // Rows corrected in the editor are replaced only after this says yes;
    // without it they are replaced at once.
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    // Extract Data: asks first when the rows carry corrections from the editor.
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
    void startExtraction();
    void finish();

    AppState &m_state;
    std::unique_ptr<ExtractionRun> m_run;
    std::optional<QString> m_docId;
    std::shared_ptr<const PageSource> m_source;
    QList<int> m_pagesWithoutText;
    Confirm m_confirm;
    bool m_asking = false;
};

} // namespace tf
