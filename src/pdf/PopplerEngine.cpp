#include "PdfEngine.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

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

// What Poppler's abort callback of a text read looks at, and what it found.
struct TextReadWatch
{
    QDeadlineTimer deadline;
    const std::atomic_bool *cancel = nullptr;
    bool timedOut = false;
    bool cancelled = false;
};

// Poppler asks this every few content-stream operators, nested forms included.
bool textReadAborted(const QVariant &payload)
{
    auto *watch = static_cast<TextReadWatch *>(const_cast<void *>(payload.value<const void *>()));
    if (watch->cancel && watch->cancel->load())
        watch->cancelled = true;
    else if (watch->deadline.hasExpired())
        watch->timedOut = true;
    return watch->cancelled || watch->timedOut;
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

// Poppler reports words, not the text runs that the extraction expects. Each
// word becomes one run: its text, its box width and height, and its origin at
// the box's bottom-left corner as the page is shown, which we take as the
// baseline. Poppler gives those boxes in the shown page's coordinates (rotation
// applied, origin at the top-left of the crop box), so the origin is mapped
// back into the page space of this adapter's viewport; the core maps it
// forward again. One run per word keeps character positions close to the
// truth, since the extraction spreads a run's width evenly over its characters.
class PopplerDocument final : public PdfDocument
{
public:
    // password: what unlocked the document, empty when it needs none.
    PopplerDocument(std::unique_ptr<Poppler::Document> doc, QByteArray bytes, QByteArray password)
        : m_doc(std::move(doc))
        , m_bytes(std::move(bytes))
        , m_password(std::move(password))
    {
        m_doc->setRenderHint(Poppler::Document::Antialiasing);
        m_doc->setRenderHint(Poppler::Document::TextAntialiasing);
        m_pageCount = existingPageCount(*m_doc);
        m_listedPageCount = std::max(m_doc->numPages(), 0);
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
        QMutexLocker lock(&m_mutex);
        const auto p = page(pageNumber);
        PageText text;
        text.viewport = viewportLocked(*p, 1.0);
        TextReadWatch watch;
        watch.cancel = budget.cancel;
        if (budget.timeLimit.count() > 0)
            watch.deadline = QDeadlineTimer(budget.timeLimit);
        else
            watch.deadline = QDeadlineTimer(QDeadlineTimer::Forever);
        const auto boxes = p->textList(Poppler::Page::Rotate0, textReadAborted,
                                       QVariant::fromValue(static_cast<const void *>(&watch)));
        if (watch.cancelled)
            throw DocumentError("The page read was cancelled.");
        if (watch.timedOut)
            throw PageOverBudget(QStringLiteral("Page %1 took longer than %2 s to read")
                                     .arg(pageNumber)
                                     .arg(double(budget.timeLimit.count()) / 1000.0)
                                     .toStdString());
        text.runs.reserve(qsizetype(boxes.size()));
        for (const auto &box : boxes) {
            const QRectF r = box->boundingBox();
            TextRun run;
            run.str = box->text();
            run.width = r.width();
            run.height = r.height();
            const QPointF origin = text.viewport.toPdf(r.left(), r.bottom());
            run.transform = {r.height(), 0, 0, r.height(), origin.x(), origin.y()};
            text.runs.append(std::move(run));
        }
        checkCharacterBudget(text, budget, pageNumber);
        return text;
    }

    // A second Poppler document over the same bytes: it has its own parser
    // state and lock, so the two can be read at the same time.
    std::shared_ptr<const PageSource> independentReader() const override
    {
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(m_bytes, m_password, m_password);
        if (!doc || doc->isLocked() || existingPageCount(*doc) != m_pageCount)
            return {};
        return std::make_shared<PopplerDocument>(std::move(doc), m_bytes, m_password);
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

private:
    std::unique_ptr<Poppler::Page> page(int pageNumber) const
    {
        if (pageNumber < 1 || pageNumber > m_pageCount)
            throw DocumentError(QStringLiteral("Page %1 is outside the document (1-%2).")
                                    .arg(pageNumber)
                                    .arg(m_pageCount)
                                    .toStdString());
        auto p = m_doc->page(pageNumber - 1);
        if (!p)
            throw DocumentError(QStringLiteral("Page %1 could not be read.").arg(pageNumber).toStdString());
        return p;
    }

    static Viewport viewportLocked(const Poppler::Page &p, double scale)
    {
        const int rotation = rotationDegrees(p.orientation());
        QSizeF shown = p.pageSizeF();
        // This adapter's page space: the unrotated box from (0, 0).
        const QSizeF unrotated = (rotation == 90 || rotation == 270) ? shown.transposed() : shown;
        return Viewport::forPage(QRectF(QPointF(0, 0), unrotated), rotation, scale);
    }

    mutable QMutex m_mutex;
    std::unique_ptr<Poppler::Document> m_doc;
    QByteArray m_bytes;
    QByteArray m_password;
    int m_pageCount = 0;
    int m_listedPageCount = 0;
};

void logPopplerMessage(const QString &message, const QVariant &)
{
    qCDebug(lcPdf) << message;
}

class PopplerEngine final : public PdfEngine
{
public:
    PopplerEngine()
    {
        // Poppler prints its complaints (a wrong password, a damaged xref) to
        // standard error; they belong in the debug log.
        Poppler::setDebugErrorFunction(logPopplerMessage, QVariant());
    }

    OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const override
    {
        if (!bytes.startsWith("%PDF-") && !bytes.left(1024).contains("%PDF-"))
            return {OpenStatus::Failed, nullptr, QStringLiteral("The file is not a PDF document.")};
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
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
        return {OpenStatus::Opened, std::make_shared<PopplerDocument>(std::move(doc), bytes, unlockedWith), {}};
    }
};

} // namespace

std::unique_ptr<PdfEngine> createPopplerEngine()
{
    return std::make_unique<PopplerEngine>();
}

} // namespace tf
