#pragma once

#include "OcrEngine.h"
#include "PdfEngine.h"

#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <QSet>

#include <functional>

namespace tf {

enum class OcrMode {
    Never,       // only the text layer is read
    PagesWithoutText, // a page whose text layer is empty is read from its image
    Always,      // every page is read from its image
};

// Reads the pages of a scanned document from their images. It wraps an open
// document: rendering, viewports and pages with a text layer go to the
// document; a page that should be read from its image is read by an OCR
// engine once, after which its words come from a cache shared with every
// independent reader of the same document. The image read is the page's own
// scan when the page is one image at about kOcrDotsPerInch, else the page
// drawn at kOcrDotsPerInch; a page larger than A3 is read at a lower
// resolution (see RecognitionLimits.h). A page on which nothing shows, or
// only a small image, is not read: its text is the layer's, marked blank. A
// page holding an image larger than recognition takes, or whose drawing and
// reading together pass the read budget's time limit, is over its budget
// (PageOverBudget), as a text layer read would be.
class OcrDocument final : public PdfDocument
{
public:
    static constexpr int kOcrDotsPerInch = 300;
    // How far a page's scan may be from kOcrDotsPerInch to be read as it is.
    static constexpr double kScanResolutionSlack = 0.05;
    using EngineFactory = std::function<std::unique_ptr<OcrEngine>()>;

    // What the readers of one document share.
    struct Shared
    {
        mutable QMutex mutex;
        OcrMode mode = OcrMode::Never;
        QSet<int> pagesAsked; // pages the user asked to read from their image
        QHash<int, PageText> cache;
        // Pages being read from their image now; a reader that wants one of
        // them waits for that read instead of reading the page a second time.
        QSet<int> reading;
        QWaitCondition readDone;
        EngineFactory makeEngine;
        quint64 engineVersion = 0; // counts the factories given
        std::function<void(int page, int percent)> progress;
    };

    // text: where the text layer is read, the document itself or one of its
    // independent readers; pages are drawn through the document.
    OcrDocument(std::shared_ptr<const PdfDocument> document, std::shared_ptr<const PageSource> text,
                std::shared_ptr<Shared> shared);

    static std::shared_ptr<OcrDocument> wrap(std::shared_ptr<const PdfDocument> document, OcrMode mode,
                                             EngineFactory makeEngine);

    // The mode, the pages asked for and the progress handler belong to the
    // reading state every reader of the document shares, not to the document
    // itself, so they can be changed through a const document.
    void setMode(OcrMode mode) const;
    // Pages read from now on are read by engines of this factory (another
    // language, say); pages read before keep their words.
    void setEngineFactory(EngineFactory makeEngine) const;
    OcrMode mode() const;
    // Reads the page from its image from now on, whatever the mode.
    void askForPage(int pageNumber) const;
    bool wasAskedFor(int pageNumber) const;
    // Whether the page, whose text layer is given, is read from its image.
    bool readsFromImage(int pageNumber, const PageText &layer) const;
    // Pages whose words came from their image so far.
    QList<int> pagesRead() const;
    bool wasRead(int pageNumber) const;
    // Called on the reading thread.
    void setProgressHandler(std::function<void(int page, int percent)> progress) const;

    int pageCount() const override;
    int listedPageCount() const override;
    Viewport viewport(int pageNumber, double scale) const override;
    PageText pageText(int pageNumber) const override;
    PageText pageTextWithin(int pageNumber, const PageReadBudget &budget) const override;
    PageText textAtHand(int pageNumber) const override;
    std::shared_ptr<const PageSource> independentReader() const override;
    QImage render(int pageNumber, double scale, const std::atomic_bool *cancel,
                  double devicePixelRatio) const override;
    QImage scannedImage(int pageNumber, double minDotsPerInch, double maxDotsPerInch,
                        const std::atomic_bool *cancel) const override;

private:
    PageText readFromImage(int pageNumber, const PageText &layer, const PageReadBudget &budget) const;
    // Reads the page's image, its scan or the page drawn (the cache is
    // filled at the end).
    PageText recognise(int pageNumber, const PageText &layer, const PageReadBudget &budget) const;
    // The page's own scan when it is one at about the reading resolution
    // (dotsPerInch gives it, and gets the scan's); null otherwise.
    QImage scanAtReadingResolution(int pageNumber, const Viewport &shown, const std::atomic_bool *cancel,
                                   double *dotsPerInch) const;
    void remember(int pageNumber, const PageText &text) const;

    std::shared_ptr<const PdfDocument> m_document;
    std::shared_ptr<const PageSource> m_text;
    std::shared_ptr<Shared> m_shared;
    // One engine per reader, made when it first reads an image.
    mutable QMutex m_engineMutex;
    mutable std::unique_ptr<OcrEngine> m_engine;
    mutable quint64 m_engineVersion = 0;
};

// An engine whose documents can recognise the text of their page images:
// every document it opens is an OcrDocument with the mode and the engine
// factory set last. Documents open on workers, so the setting is guarded.
class RecognisingEngine final : public PdfEngine
{
public:
    RecognisingEngine(std::shared_ptr<const PdfEngine> engine, OcrMode mode, OcrDocument::EngineFactory factory);

    void setReading(OcrMode mode, OcrDocument::EngineFactory factory);
    OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const override;

private:
    std::shared_ptr<const PdfEngine> m_engine;
    mutable QMutex m_mutex;
    OcrMode m_mode;
    OcrDocument::EngineFactory m_factory;
};

} // namespace tf
