#include "PdfEngine.h"

#include "CoreTextReader.h"
#include "PageScanReader.h"
#include "PageTextParts.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QIODevice>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QMultiHash>

#include <algorithm>
#include <cstring>

// Off unless asked for (QT_LOGGING_RULES="tallyfold.pdf.debug=true"): Poppler's
// complaints are no message for the user.
Q_LOGGING_CATEGORY(lcPdf, "tallyfold.pdf", QtInfoMsg)

namespace tf {

namespace {

int rotationDegrees(Poppler::Page::Orientation o)
{
    switch (o) {
    case Poppler::Page::Landscape: return 90;
    case Poppler::Page::UpsideDown: return 180;
    case Poppler::Page::Seascape: return 270;
    case Poppler::Page::Portrait: break;
    }
    return 0;
}

bool renderAborted(const QVariant &payload)
{
    const auto *flag = static_cast<const std::atomic_bool *>(payload.value<const void *>());
    return flag && flag->load();
}

// Poppler-Qt6's abort callback of a text read.
bool textReadAborted(const QVariant &payload)
{
    return static_cast<pdfparts::TextReadWatch *>(const_cast<void *>(payload.value<const void *>()))->aborted();
}

// The pages Poppler can actually give. The page count comes from the file's
// page tree, which a damaged or hostile file overstates (a tree claiming a
// million pages over one real page, or a broken page that Poppler leaves
// out, so that the last page it counts is missing). Poppler finds pages by
// walking the tree in order, so those it can give are always the first ones:
// a binary search finds where they end.
int existingPageCount(const Poppler::Document &doc)
{
    const int claimed = doc.numPages();
    if (claimed < 1 || doc.page(claimed - 1))
        return std::max(claimed, 0);
    int present = 0;        // pages 0 .. present-1 exist
    int absent = claimed - 1; // page absent does not
    while (absent - present > 0) {
        const int mid = present + (absent - present) / 2;
        if (doc.page(mid))
            present = mid + 1;
        else
            absent = mid;
    }
    return present;
}

// AES-256 (the current PDF encryption) uses at most the first 127 bytes of
// the UTF-8 password and the older schemes only the first 32, so nothing is
// lost by cutting there; Poppler 22.12 overruns a stack buffer when given
// more. The cut falls on a character boundary; writers that cut in the middle
// of a character (qpdf does) are met by also trying the plain 127-byte prefix.
constexpr qsizetype kMaxPasswordBytes = 127;

QList<QByteArray> passwordCandidates(const QString &password)
{
    QList<QByteArray> candidates;
    const auto add = [&candidates](const QByteArray &bytes) {
        if (!candidates.contains(bytes))
            candidates.append(bytes);
    };
    // Older encryption takes Latin-1 passwords, AES-256 takes UTF-8.
    add(password.toLatin1().left(kMaxPasswordBytes));
    const QByteArray utf8 = password.toUtf8();
    qsizetype end = std::min(utf8.size(), kMaxPasswordBytes);
    if (end < utf8.size()) {
        while (end > 0 && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
    }
    add(utf8.left(end));
    add(utf8.left(kMaxPasswordBytes));
    return candidates;
}

// Reads bytes it shares, without copying them. Unlike QBuffer it takes a
// position past the end without complaint, and reads there give nothing, as
// at the end of a file: damaged files point there, and Poppler then looks
// elsewhere (QBuffer would refuse the move, print a warning, and let Poppler
// read from where it was before).
class SharedBytesDevice final : public QIODevice
{
public:
    explicit SharedBytesDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 at = pos();
        if (at >= m_bytes.size() || maxSize <= 0)
            return 0;
        const qint64 count = std::min(maxSize, m_bytes.size() - at);
        std::memcpy(data, m_bytes.constData() + at, size_t(count));
        return count;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

// A Poppler-Qt6 document and the device it reads the file through. Given the
// bytes themselves (loadFromData), Poppler-Qt6 makes a private copy of the
// whole file; read through a device that shares them, the file is held once.
struct QtDocument
{
    std::unique_ptr<SharedBytesDevice> device;
    std::unique_ptr<Poppler::Document> doc; // reads through device, so is destroyed before it
};

// The document over the bytes, opened with the password (owner and user);
// its doc is null when Poppler cannot read them.
QtDocument loadQtDocument(const QByteArray &bytes, const QByteArray &password = {})
{
    QtDocument loaded;
    loaded.device = std::make_unique<SharedBytesDevice>(bytes);
    loaded.doc = Poppler::Document::load(loaded.device.get(), password, password);
    return loaded;
}

// A page source on Poppler's core reader alone: the independent readers of a
// document whose text the core reader reads. It parses the file once and
// holds no Poppler-Qt6 document.
class CoreTextSource final : public PageSource
{
public:
    CoreTextSource(std::unique_ptr<CoreTextReader> reader, QByteArray bytes, QByteArray password, int pageCount)
        : m_reader(std::move(reader))
        , m_bytes(std::move(bytes))
        , m_password(std::move(password))
        , m_pageCount(pageCount)
    {
    }

    // A reader over the bytes with the password, or null when the core reader
    // does not see the same pages as Poppler-Qt6 did.
    static std::shared_ptr<CoreTextSource> open(const QByteArray &bytes, const QByteArray &password, int pageCount,
                                                int listedPageCount)
    {
        std::unique_ptr<CoreTextReader> reader = CoreTextReader::open(bytes, password);
        if (!reader || reader->listedPageCount() != listedPageCount || !reader->hasPage(pageCount))
            return {};
        return std::make_shared<CoreTextSource>(std::move(reader), bytes, password, pageCount);
    }

    int pageCount() const override { return m_pageCount; }
    int listedPageCount() const override { return m_reader->listedPageCount(); }

    Viewport viewport(int pageNumber, double scale) const override
    {
        QMutexLocker lock(&m_mutex);
        checkPage(pageNumber);
        return m_reader->viewport(pageNumber, scale);
    }

    PageText pageText(int pageNumber) const override { return pageTextWithin(pageNumber, PageReadBudget{}); }

    PageText pageTextWithin(int pageNumber, const PageReadBudget &budget) const override
    {
        QMutexLocker lock(&m_mutex);
        checkPage(pageNumber);
        return m_reader->pageText(pageNumber, budget);
    }

    std::shared_ptr<const PageSource> independentReader() const override
    {
        return open(m_bytes, m_password, m_pageCount, listedPageCount());
    }

private:
    void checkPage(int pageNumber) const
    {
        if (pageNumber < 1 || pageNumber > m_pageCount)
            throw DocumentError(QStringLiteral("Page %1 is outside the document (1-%2).")
                                    .arg(pageNumber)
                                    .arg(m_pageCount)
                                    .toStdString());
    }

    mutable QMutex m_mutex;
    std::unique_ptr<CoreTextReader> m_reader;
    QByteArray m_bytes;
    QByteArray m_password;
    int m_pageCount = 0;
};

// An open document: Poppler-Qt6 renders it and, with the Qt reader, reads its
// text; with the core reader, a CoreTextSource of its own (opened at the first
// text read) reads the text.
class PopplerDocument final : public PdfDocument
{
public:
    // password: what unlocked the document, empty when it needs none.
    PopplerDocument(QtDocument loaded, QByteArray bytes, QByteArray password, TextReader reader)
        : m_loaded(std::move(loaded))
        , m_doc(*m_loaded.doc)
        , m_bytes(std::move(bytes))
        , m_password(std::move(password))
        , m_reader(reader)
    {
        m_doc.setRenderHint(Poppler::Document::Antialiasing);
        m_doc.setRenderHint(Poppler::Document::TextAntialiasing);
        m_pageCount = existingPageCount(m_doc);
        m_listedPageCount = std::max(m_doc.numPages(), 0);
    }

    int pageCount() const override { return m_pageCount; }

    Viewport viewport(int pageNumber, double scale) const override
    {
        QMutexLocker lock(&m_mutex);
        return viewportLocked(*page(pageNumber), scale);
    }

    int listedPageCount() const override { return m_listedPageCount; }

    // Reads made without a budget (the viewer's word boxes) get the default
    // one: a page that never finishes would otherwise hold this document's
    // lock, and every later read of it, for ever.
    PageText pageText(int pageNumber) const override { return pageTextWithin(pageNumber, PageReadBudget{}); }

    PageText pageTextWithin(int pageNumber, const PageReadBudget &budget) const override
    {
        if (const std::shared_ptr<CoreTextSource> core = coreSource())
            return core->pageTextWithin(pageNumber, budget);
        QMutexLocker lock(&m_mutex);
        const auto p = page(pageNumber);
        PageText text;
        text.viewport = viewportLocked(*p, 1.0);
        pdfparts::TextReadWatch watch(budget);
        const auto boxes = p->textList(Poppler::Page::Rotate0, textReadAborted,
                                       QVariant::fromValue(static_cast<const void *>(&watch)));
        watch.throwIfStopped(pageNumber, budget);
        text.runs.reserve(qsizetype(boxes.size()));
        for (const auto &box : boxes) {
            TextRun run = pdfparts::wordRun(box->text(), box->boundingBox(), text.viewport);
            // One letter box per character, or the text lost some (cut at a NUL).
            const qsizetype length = run.str.size();
            if (box->charBoundingBox(int(length)).isNull()) {
                run.glyphEdges = pdfparts::glyphEdges(length, box->boundingBox(),
                                                      [&box](qsizetype i) { return box->charBoundingBox(int(i)); });
            }
            text.runs.append(std::move(run));
        }
        checkCharacterBudget(text, budget, pageNumber);
        if (const CoreTextReader *directions = directionReader()) {
            // A page the core library cannot read keeps every word.
            try {
                takeDirections(text, directions->pageText(pageNumber, budget));
            } catch (const std::exception &) {
            }
        }
        return text;
    }

    // A second Poppler document over the same bytes: it has its own parser
    // state and lock, so the two can be read at the same time.
    std::shared_ptr<const PageSource> independentReader() const override
    {
        // The core reader's own parse is all another text reader needs.
        if (m_reader == TextReader::Core) {
            if (auto core = CoreTextSource::open(m_bytes, m_password, m_pageCount, m_listedPageCount))
                return core;
        }
        QtDocument loaded = loadQtDocument(m_bytes, m_password);
        if (!loaded.doc || loaded.doc->isLocked() || existingPageCount(*loaded.doc) != m_pageCount)
            return {};
        return std::make_shared<PopplerDocument>(std::move(loaded), m_bytes, m_password, TextReader::Qt);
    }

    QImage render(int pageNumber, double scale, const std::atomic_bool *cancel,
                  double devicePixelRatio) const override
    {
        QMutexLocker lock(&m_mutex);
        if (cancel && cancel->load())
            return {};
        const auto p = page(pageNumber);
        const double dpi = 72.0 * scale * devicePixelRatio;
        QImage image = p->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr,
                                        nullptr, renderAborted,
                                        QVariant::fromValue(static_cast<const void *>(cancel)));
        if (cancel && cancel->load())
            return {};
        if (image.isNull())
            throw DocumentError("The page could not be rendered.");
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }

    QImage scannedImage(int pageNumber, double minDotsPerInch, double maxDotsPerInch,
                        const std::atomic_bool *cancel) const override
    {
        if (pageNumber < 1 || pageNumber > m_pageCount)
            return {};
        // A parse of its own, opened at the first call: finding a scan does
        // not wait for a page being drawn.
        QMutexLocker lock(&m_scanMutex);
        const PageScanReader *scans = scanReader();
        return scans ? scans->scan(pageNumber, minDotsPerInch, maxDotsPerInch, cancel) : QImage();
    }

    PageSurvey surveyPage(int pageNumber, const std::atomic_bool *cancel) const override
    {
        if (pageNumber < 1 || pageNumber > m_pageCount)
            return {};
        QMutexLocker lock(&m_scanMutex);
        const PageScanReader *scans = scanReader();
        return scans ? scans->survey(pageNumber, cancel) : PageSurvey();
    }

private:
    // Called with m_scanMutex held.
    const PageScanReader *scanReader() const
    {
        if (!m_scanOpened) {
            m_scanOpened = true;
            m_scans = PageScanReader::open(m_bytes, m_password);
        }
        return m_scans.get();
    }

    // The core reader of this document, opened at the first text read; null
    // with the Qt reader, or when the core reader does not open the file as
    // Poppler-Qt6 did (the Qt reader reads it then).
    std::shared_ptr<CoreTextSource> coreSource() const
    {
        if (m_reader != TextReader::Core)
            return {};
        QMutexLocker lock(&m_coreMutex);
        if (!m_coreOpened) {
            m_coreOpened = true;
            m_core = CoreTextSource::open(m_bytes, m_password, m_pageCount, m_listedPageCount);
        }
        return m_core;
    }

    // Poppler-Qt6 does not say which way a word's baseline runs; Poppler's
    // core library does. Where this build has it, the Qt reader reads each
    // page through it too, for that alone. Null without it (every word then
    // runs along the page). Called with m_mutex held.
    const CoreTextReader *directionReader() const
    {
        if (!m_directionsOpened) {
            m_directionsOpened = true;
            m_directions = CoreTextReader::open(m_bytes, m_password);
            if (m_directions && m_directions->listedPageCount() != m_listedPageCount)
                m_directions.reset();
        }
        return m_directions.get();
    }

    // Each turned word takes the direction of the same word (text and box)
    // as the core library reads it.
    static void takeDirections(PageText &text, const PageText &drawn)
    {
        QMultiHash<QString, const TextRun *> turned;
        for (const TextRun &run : drawn.runs) {
            if (run.angle != 0)
                turned.insert(run.str, &run);
        }
        if (turned.isEmpty())
            return;
        for (TextRun &run : text.runs) {
            for (auto it = turned.constFind(run.str); it != turned.cend() && it.key() == run.str; ++it) {
                const TextRun &same = **it;
                if (same.width == run.width && same.height == run.height && same.transform == run.transform) {
                    run.angle = same.angle;
                    break;
                }
            }
        }
    }

    std::unique_ptr<Poppler::Page> page(int pageNumber) const
    {
        if (pageNumber < 1 || pageNumber > m_pageCount)
            throw DocumentError(QStringLiteral("Page %1 is outside the document (1-%2).")
                                    .arg(pageNumber)
                                    .arg(m_pageCount)
                                    .toStdString());
        auto p = m_doc.page(pageNumber - 1);
        if (!p)
            throw DocumentError(QStringLiteral("Page %1 could not be read.").arg(pageNumber).toStdString());
        return p;
    }

    static Viewport viewportLocked(const Poppler::Page &p, double scale)
    {
        const int rotation = rotationDegrees(p.orientation());
        QSizeF shown = p.pageSizeF();
        const QSizeF unrotated = (rotation == 90 || rotation == 270) ? shown.transposed() : shown;
        return pdfparts::pageViewport(unrotated.width(), unrotated.height(), rotation, scale);
    }

    mutable QMutex m_mutex;
    QtDocument m_loaded;
    Poppler::Document &m_doc;
    QByteArray m_bytes;
    QByteArray m_password;
    TextReader m_reader;
    int m_pageCount = 0;
    int m_listedPageCount = 0;
    mutable QMutex m_coreMutex;
    mutable bool m_coreOpened = false;
    mutable std::shared_ptr<CoreTextSource> m_core;
    mutable bool m_directionsOpened = false;
    mutable std::unique_ptr<CoreTextReader> m_directions;
    mutable QMutex m_scanMutex;
    mutable bool m_scanOpened = false;
    mutable std::unique_ptr<PageScanReader> m_scans;
};

void logPopplerMessage(const QString &message, const QVariant &)
{
    qCDebug(lcPdf) << message;
}

class PopplerEngine final : public PdfEngine
{
public:
    explicit PopplerEngine(TextReader reader)
        : m_reader(textReaderAvailable(reader) ? reader : TextReader::Qt)
    {
        // Poppler prints its complaints (a wrong password, a damaged xref) to
        // standard error; they belong in the debug log.
        Poppler::setDebugErrorFunction(logPopplerMessage, QVariant());
    }

    OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const override
    {
        if (!bytes.startsWith("%PDF-") && !bytes.left(1024).contains("%PDF-"))
            return {OpenStatus::Failed, nullptr, QStringLiteral("The file is not a PDF document.")};
        QtDocument loaded = loadQtDocument(bytes);
        Poppler::Document *doc = loaded.doc.get();
        if (!doc)
            return {OpenStatus::Failed, nullptr, QStringLiteral("The PDF file is damaged or cannot be read.")};
        QByteArray unlockedWith;
        if (doc->isLocked()) {
            if (!password)
                return {OpenStatus::PasswordRequired, nullptr, QStringLiteral("The PDF file needs a password.")};
            bool locked = true;
            for (const QByteArray &candidate : passwordCandidates(*password)) {
                unlockedWith = candidate;
                locked = doc->unlock(candidate, candidate);
                if (!locked)
                    break;
            }
            if (locked || doc->isLocked())
                return {OpenStatus::WrongPassword, nullptr, QStringLiteral("The password is not correct.")};
        }
        if (existingPageCount(*doc) < 1)
            return {OpenStatus::Failed, nullptr, QStringLiteral("The PDF file has no pages.")};
        return {OpenStatus::Opened, std::make_shared<PopplerDocument>(std::move(loaded), bytes, unlockedWith, m_reader),
                {}};
    }

private:
    TextReader m_reader;
};

} // namespace

bool textReaderAvailable(TextReader reader)
{
    return reader == TextReader::Qt || CoreTextReader::available();
}

TextReader defaultTextReader()
{
    return textReaderAvailable(TextReader::Core) ? TextReader::Core : TextReader::Qt;
}

std::unique_ptr<PdfEngine> createPopplerEngine(TextReader reader)
{
    return std::make_unique<PopplerEngine>(reader);
}

} // namespace tf
