#pragma once

#include "core/ExtractionPrefs.h"
#include "pdf/OcrDocument.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace tf {

class PageViewer;
class PdfDocument;

// Reading the page shown from its image, for scanned pages. The viewer shows
// a page with the text at hand; when that is empty this decides what the
// page's notice offers: nothing when recognition is off, "Read this page with
// OCR" when the user is asked, or a read started at once when pages without
// text are always read. A read runs on a worker with progress and can be
// cancelled; once it is done the viewer reads the page's words again, so auto
// snap, text bounds and extraction see them. No widgets here.
class PageRecognition : public QObject
{
    Q_OBJECT
public:
    enum class Notice {
        None,    // the page has text, or no document is shown
        Off,     // no text, and recognition is turned off
        Offer,   // no text; the user may ask for the page to be read
        Reading, // the page is being read from its image
        Failed,  // the read failed (error() says why); it may be tried again
        Empty,   // the page was read and no words were found on it
    };
    Q_ENUM(Notice)

    using ChoiceSource = std::function<OcrChoice()>;
    PageRecognition(PageViewer &viewer, ChoiceSource choice, QObject *parent = nullptr);
    ~PageRecognition() override;

    // The document shown (the viewer's): a document that recognises images
    // when it is one, else recognition is not on offer.
    void setDocument(const std::shared_ptr<const PdfDocument> &document);
    // The setting changed: applies it, and the engines to read with, to the
    // document and to the page shown.
    void applyChoice(OcrDocument::EngineFactory factory);
    // The time limit of a page's read, drawing and recognition together, as
    // an extraction has it (none until set).
    void setTimeLimitSource(std::function<std::chrono::milliseconds()> timeLimit)
    {
        m_timeLimit = std::move(timeLimit);
    }

    Notice notice() const { return m_notice; }
    int page() const { return m_page; }
    int percent() const { return m_percent; }
    QString error() const { return m_error; }

    // Reads the page shown from its image, from now on also for extraction.
    void readShownPage();
    void cancelRead();
    // Pages may have been read by others (an extraction): the page shown is
    // looked at again.
    void recheckShownPage();
    bool isReading() const { return m_readingPage > 0; }

signals:
    void noticeChanged();
    // The page's words were read from its image and the viewer is reading
    // them again.
    void pageRead(int pageNumber);

private:
    struct ProgressRelay;
    void onPageTextKnown(int pageNumber, bool hasText);
    void onProgress(int pageNumber, int percent);
    void onReadDone(quint64 generation, int pageNumber, bool gotWords, const QString &error);
    void startRead(int pageNumber);
    void setNotice(Notice notice);

    PageViewer &m_viewer;
    ChoiceSource m_choice;
    std::function<std::chrono::milliseconds()> m_timeLimit;
    std::shared_ptr<const OcrDocument> m_document;
    std::shared_ptr<ProgressRelay> m_relay;
    Notice m_notice = Notice::None;
    int m_page = 0;
    int m_percent = 0;
    QString m_error;
    int m_readingPage = 0;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // Last: waits for a read still running (cancelled by then).
    QThreadPool m_pool;
};

// The mode a recognising document is given for the setting: a page is read
// from its image on its own only when pages without text are always read.
OcrMode ocrModeFor(OcrChoice choice);

} // namespace tf
