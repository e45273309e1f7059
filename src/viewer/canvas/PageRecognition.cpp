/*
 * Decides on and runs optical reading of the page shown. The viewer's pageTextKnown, which follows
 * each render, leads to a decision made from the setting: no notice, Off, Offer, or a read started
 * at once. A read runs on a one-thread pool against the shared document and is tagged with a
 * generation, so the result of a cancelled or superseded read is dropped. On success the viewer
 * re-renders, so the new words reach it. Progress comes from the document's handler through a
 * relay that is detached whenever the document changes or this object goes.
 */
#include "viewer/canvas/PageRecognition.h"

#include "core/OcrText.h"
#include "viewer/canvas/PageViewer.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace tf {

OcrMode ocrModeFor(OcrChoice choice)
{
    // Ask and Never both map to Never.
    return choice == OcrChoice::Always ? OcrMode::PagesWithoutText : OcrMode::Never;
}

// Carries progress from the reading threads to this object's thread. The
// document may call an old copy of its handler until the page in hand is
// read, so the handler holds this relay, which forgets its target when the
// recogniser goes.
struct PageRecognition::ProgressRelay
{
    QMutex mutex;
    QPointer<PageRecognition> target;

    void post(int pageNumber, int percent)
    {
        // The lock keeps target from being cleared between the check and the posting. The queued
        // lambda checks its own QPointer copy again, because the recogniser may be destroyed
        // before the call runs on its thread.
        QMutexLocker lock(&mutex);
        if (!target)
            return;
        QMetaObject::invokeMethod(
            target.data(), [t = target, pageNumber, percent] { if (t) t->onProgress(pageNumber, percent); },
            Qt::QueuedConnection);
    }
};

namespace {

struct ReadOutcome
{
    bool gotWords = false;
    QString error;
};

} // namespace

PageRecognition::PageRecognition(PageViewer &viewer, ChoiceSource choice, QObject *parent)
    : QObject(parent)
    , m_viewer(viewer)
    , m_choice(std::move(choice))
{
    m_pool.setMaxThreadCount(1);
    connect(&m_viewer, &PageViewer::pageTextKnown, this, &PageRecognition::onPageTextKnown);
    connect(&m_viewer, &PageViewer::documentChanged, this, [this] { setDocument(m_viewer.document()); });
    connect(&m_viewer, &PageViewer::pageChanged, this, [this](int pageNumber) {
        // Another page: its notice follows its render; a read of the page
        // left behind stops.
        if (m_readingPage > 0 && m_readingPage != pageNumber)
            cancelRead();
        if (m_page != pageNumber) {
            m_page = pageNumber;
            m_error.clear();
            setNotice(Notice::None);
        }
    });
}

PageRecognition::~PageRecognition()
{
    cancelRead();
    if (m_relay) {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->target = nullptr;
    }
}

void PageRecognition::setDocument(const std::shared_ptr<const PdfDocument> &document)
{
    // A document that cannot recognise casts to null, so m_document stays null and every later
    // path treats recognition as not on offer.
    auto recognising = std::dynamic_pointer_cast<const OcrDocument>(document);
    if (recognising == m_document)
        return;
    cancelRead();
    if (m_document)
        m_document->setProgressHandler({});
    // The old relay is detached under its lock before it is dropped, because the old document may
    // still call a copy of its handler. A fresh relay per document keeps such calls from reaching
    // this object.
    if (m_relay) {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->target = nullptr;
    }
    m_document = std::move(recognising);
    m_relay.reset();
    if (m_document) {
        m_relay = std::make_shared<ProgressRelay>();
        m_relay->target = this;
        m_document->setProgressHandler(
            [relay = m_relay](int pageNumber, int percent) { relay->post(pageNumber, percent); });
    }
    m_page = 0;
    m_error.clear();
    setNotice(Notice::None);
}

void PageRecognition::applyChoice(OcrDocument::EngineFactory factory)
{
    if (!m_document)
        return;
    m_document->setMode(ocrModeFor(m_choice()));
    m_document->setEngineFactory(std::move(factory));
    // The re-render fires pageTextKnown again, so the notice is decided anew under the new
    // setting.
    recheckShownPage();
}

void PageRecognition::recheckShownPage()
{
    if (m_document && m_viewer.hasDocument())
        m_viewer.refreshPage();
}

void PageRecognition::onPageTextKnown(int pageNumber, bool hasText)
{
    m_page = pageNumber;
    // With text, or with no recognising document, the notice is cleared, except while that same
    // page is being read.
    if (!m_document || hasText) {
        if (m_readingPage != pageNumber)
            setNotice(Notice::None);
        return;
    }
    if (m_readingPage == pageNumber)
        return; // the read under way tells the rest
    if (m_document->wasRead(pageNumber)) {
        setNotice(Notice::Empty);
        return;
    }
    if (m_notice == Notice::Failed)
        return; // stays until the user tries again or moves on
    switch (m_choice()) {
    case OcrChoice::Never:
        setNotice(Notice::Off);
        break;
    case OcrChoice::Ask:
        setNotice(Notice::Offer);
        break;
    case OcrChoice::Always:
        startRead(pageNumber);
        break;
    }
}

void PageRecognition::readShownPage()
{
    // Only one read runs at a time; a request made during a read is ignored.
    if (!m_document || !m_viewer.hasDocument() || m_readingPage > 0)
        return;
    const int pageNumber = m_viewer.state().pageNum;
    m_page = pageNumber;
    m_document->askForPage(pageNumber);
    startRead(pageNumber);
}

void PageRecognition::startRead(int pageNumber)
{
    m_readingPage = pageNumber;
    m_percent = 0;
    m_error.clear();
    m_cancel = std::make_shared<std::atomic_bool>(false);
    // The generation captured here is compared in onReadDone. cancelRead and every later startRead
    // bump it, so only this read's result is accepted.
    const quint64 generation = ++m_generation;
    setNotice(Notice::Reading);

    auto *watcher = new QFutureWatcher<ReadOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, pageNumber] {
        watcher->deleteLater();
        const ReadOutcome outcome = watcher->result();
        onReadDone(generation, pageNumber, outcome.gotWords, outcome.error);
    });
    // The page shown is read within the limit an extraction reads it with,
    // so both give the same answer for a page that takes too long.
    const std::chrono::milliseconds timeLimit = m_timeLimit ? m_timeLimit() : std::chrono::milliseconds(0);
    // The worker holds its own copies of the document and the cancel flag, so both stay alive even
    // if this object has moved on to another document.
    watcher->setFuture(QtConcurrent::run(&m_pool, [document = m_document, pageNumber, cancel = m_cancel, timeLimit] {
        ReadOutcome outcome;
        try {
            PageReadBudget budget;
            budget.cancel = cancel.get();
            budget.timeLimit = timeLimit;
            outcome.gotWords = !hasNoText(document->pageTextWithin(pageNumber, budget));
        } catch (const std::exception &e) {
            outcome.error = QString::fromUtf8(e.what());
        } catch (...) {
            outcome.error = QStringLiteral("unknown error");
        }
        return outcome;
    }));
}

void PageRecognition::cancelRead()
{
    if (m_readingPage == 0)
        return;
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    ++m_generation; // whatever comes back now is dropped
    m_readingPage = 0;
    // The outcome still on its way fails the generation check, so the notice is set here instead:
    // Off under Never, Offer otherwise.
    if (m_notice == Notice::Reading)
        setNotice(m_choice() == OcrChoice::Never ? Notice::Off : Notice::Offer);
}

void PageRecognition::onProgress(int pageNumber, int percent)
{
    // Extraction reads pages too: the page shown reports its progress
    // whoever reads it.
    if (pageNumber != m_page || !m_viewer.hasDocument())
        return;
    // Example: 130 is shown as 100 and −5 as 0. Failed, Empty and None are kept, so late progress
    // cannot reopen a settled notice. noticeChanged is emitted anyway, so the percent repaints
    // while the notice stays Reading.
    m_percent = std::clamp(percent, 0, 100);
    if (m_notice == Notice::Offer || m_notice == Notice::Off || m_notice == Notice::Reading)
        setNotice(Notice::Reading);
    emit noticeChanged();
}

void PageRecognition::onReadDone(quint64 generation, int pageNumber, bool gotWords, const QString &error)
{
    if (generation != m_generation)
        return;
    m_readingPage = 0;
    m_cancel.reset();
    // Failed then holds, because onPageTextKnown leaves it alone until the page changes or a read
    // is asked for again.
    if (!error.isEmpty()) {
        m_error = error;
        setNotice(Notice::Failed);
        return;
    }
    m_percent = 100;
    setNotice(gotWords ? Notice::None : Notice::Empty);
    emit pageRead(pageNumber);
    // Re-rendering the page shown makes the viewer read its words again; a page no longer shown is
    // only announced through pageRead.
    if (pageNumber == m_viewer.state().pageNum)
        m_viewer.refreshPage();
}

void PageRecognition::setNotice(Notice notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

} // namespace tf
