#include "CoreTextReader.h"

#include "PageTextParts.h"
#include "CorePdfDocument.h"
#include "RawWordOrder.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <OutputDev.h>
#include <UnicodeMap.h>
#include <goo/GooString.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The oldest Poppler whose core API this file is written against (the build
// picks the Qt reader below it); later changes are guarded where they are used.
static_assert(TALLYFOLD_POPPLER_VERSION >= 2202, "the core text reader needs Poppler 22.02 or later");

namespace tf {

namespace {

// makeWordList() has given a raw pointer in some releases and an owning one in others.
[[maybe_unused]] std::unique_ptr<TextWordList> owned(TextWordList *list)
{
    return std::unique_ptr<TextWordList>(list);
}
[[maybe_unused]] std::unique_ptr<TextWordList> owned(std::unique_ptr<TextWordList> list)
{
    return list;
}

bool textReadAborted(void *data)
{
    return static_cast<pdfparts::TextReadWatch *>(data)->aborted();
}

// Gives the words of a page's text page in raw order as PageWords (the
// general path, also for what the collector below leaves to it).
PageWords pageWordsOf(TextWordList &list)
{
    PageWords page;
    const int count = list.getLength();
    page.words.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TextWord &w = *list.get(i);
        PageWord word;
        word.rotation = w.getRotation();
        word.fontSize = w.getFontSize();
        word.baseline = w.getBaseline();
        w.getBBox(&word.xMin, &word.yMin, &word.xMax, &word.yMax);
        word.charPos = w.getCharPos();
        word.charEnd = w.getCharPos() + w.getCharLen();
        word.length = std::uint32_t(w.getLength());
        word.textStart = std::uint32_t(page.letters.size());
        if (word.length > 0) {
            word.firstFont = w.getFontInfo(0);
            word.lastFont = w.getFontInfo(w.getLength() - 1);
        }
        // Each letter's leading edge along the line, and where the last ends.
        for (int k = 0; k < w.getLength(); ++k) {
            page.letters.push_back(*w.getChar(k));
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            w.getCharBBox(k, &x0, &y0, &x1, &y1);
            page.edges.push_back(word.rotation == 0 ? x0 : word.rotation == 1 ? y0 : word.rotation == 2 ? x1 : y1);
            word.endEdge = word.rotation == 0 ? x1 : word.rotation == 1 ? y1 : word.rotation == 2 ? x0 : y0;
        }
        page.words.push_back(word);
    }
    return page;
}

// The direction of a baseline whose text-space x axis goes to (dx, dy) in
// the page's device space (y downwards), in degrees counter-clockwise, 0 for
// upright text (never -0).
double baselineAngle(double dx, double dy)
{
    if (dy == 0 && dx > 0)
        return 0; // nearly every word
    return std::atan2(-dy, dx) * (180.0 / std::numbers::pi) + 0.0;
}

// The words TextOutputDev read (which do not say how their baselines turn)
// take their directions from the words the collector read in the same
// content: the collector's word that holds the same first character.
void takeAngles(PageWords &page, const std::vector<PageWord> &drawn)
{
    for (PageWord &word : page.words) {
        auto after = std::upper_bound(drawn.begin(), drawn.end(), word.charPos,
                                      [](int charPos, const PageWord &w) { return charPos < w.charPos; });
        if (after != drawn.begin())
            word.angle = std::prev(after)->angle;
    }
}

// Spacing accents that Poppler's text page merges with the letter beside
// them (TextOutputDev.cc, combiningTable).
bool isSpacingAccent(Unicode u)
{
    switch (u) {
    case 0x0060: case 0x00a8: case 0x00af: case 0x00b4: case 0x00b8: case 0x02c6:
    case 0x02c7: case 0x02d8: case 0x02d9: case 0x02da: case 0x02dc: case 0x02dd:
        return true;
    default:
        return false;
    }
}

// Poppler's text page in raw order (TextOutputDev, TextPage::addChar,
// TextWord::addChar), kept to what statements use: horizontal fonts other
// than Type 3, no spacing accents and no replacement text spans. It keeps per letter only
// what the words need, where Poppler keeps six arrays of it and a text
// matrix; the page reads in about two thirds of the time. A page with
// anything else sets needsFullReader, and is read again through
// TextOutputDev, so the words stay Poppler's in every case.
class WordCollector final : public OutputDev
{
public:
    PageWords page;
    bool needsFullReader = false;

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }
    bool needCharCount() override { return true; }

    void startPage(int, GfxState *state, XRef *) override
    {
        // The letters of a statement page: growing from nothing copies them a dozen times.
        page.letters.reserve(4096);
        page.edges.reserve(4096);
        m_pageWidth = state ? state->getPageWidth() : 0;
        m_pageHeight = state ? state->getPageHeight() : 0;
    }
    void endPage() override { endWord(); }
    void restoreState(GfxState *state) override { updateFont(state); }
    void updateFont(GfxState *state) override
    {
        m_font = state->getFont();
        if (m_font && (m_font->getType() == fontType3 || m_font->getWMode() != 0))
            needsFullReader = true;
        m_fontSize = state->getTransformedFontSize();
        // Fonts stay alive with the page, so that their addresses name them.
        if (m_font && std::find(m_fonts.begin(), m_fonts.end(), m_font) == m_fonts.end())
            m_fonts.push_back(m_font);
    }
    void incCharCount(int count) override { m_charPos += count; }
    // Replacement text spans are rare in statements; TextOutputDev handles them.
    void beginActualText(GfxState *, const GooString *) override { needsFullReader = true; }
    void drawChar(GfxState *state, double x, double y, double dx, double dy, double, double, CharCode c, int nBytes,
                  const Unicode *u, int uLen) override
    {
        addChar(state, x, y, dx, dy, c, nBytes, u, uLen);
    }

private:
    // The word being built: its letters' leading edges and the edge after
    // the last letter, as TextWord keeps them.
    struct Building
    {
        PageWord word;
        double lastEdge = 0; // the leading edge of the last letter
        bool open = false;
    };

    double ascent() const { return m_font ? m_font->getAscent() : 0.95; }
    double descent() const { return m_font ? m_font->getDescent() : -0.35; }

    void addChar(const GfxState *state, double x, double y, double dx, double dy, CharCode c, int nBytes,
                 const Unicode *u, int uLen)
    {
        // Character and word spacing are not part of the glyph.
        double sp = state->getCharSpace();
        if (c == CharCode(0x20))
            sp += state->getWordSpace();
        double dx2 = 0, dy2 = 0;
        state->textTransformDelta(sp * state->getHorizScaling(), 0, &dx2, &dy2);
        dx -= dx2;
        dy -= dy2;
        double w1 = 0, h1 = 0, x1 = 0, y1 = 0;
        state->transformDelta(dx, dy, &w1, &h1);
        state->transform(x, y, &x1, &y1);
        // Letters off the page, or with no sane size, are left out.
        if (x1 + w1 < 0 || x1 > m_pageWidth || y1 + h1 < 0 || y1 > m_pageHeight || std::isnan(x1) || std::isnan(y1)
            || std::isnan(w1) || std::isnan(h1)) {
            m_charPos += nBytes;
            return;
        }
        if (std::fabs(w1) < 3 && std::fabs(h1) < 3 && ++m_tinyLetters > 50000) {
            m_charPos += nBytes;
            return;
        }
        if (uLen == 1 && isWhitespace(u[0])) {
            m_charPos += nBytes;
            endWord();
            return;
        }
        if (uLen == 1 && u[0] == 0) {
            m_charPos += nBytes;
            return;
        }
        for (int i = 0; i < uLen; ++i) {
            if (isSpacingAccent(u[i]))
                needsFullReader = true;
        }

        // A new word where the letter does not follow on (its place, an
        // overprint, the size), as Poppler's text page decides it.
        if (m_word.open && m_word.word.length > 0) {
            const PageWord &w = m_word.word;
            double base = 0, space = 0, delta = 0;
            switch (w.rotation) {
            case 0: base = y1; space = x1 - w.xMax; delta = x1 - m_word.lastEdge; break;
            case 1: base = x1; space = y1 - w.yMax; delta = y1 - m_word.lastEdge; break;
            case 2: base = y1; space = w.xMin - x1; delta = m_word.lastEdge - x1; break;
            case 3: base = x1; space = w.yMin - y1; delta = m_word.lastEdge - y1; break;
            }
            const bool overlap = std::fabs(delta) < kDupMaxPriDelta * w.fontSize
                && std::fabs(base - w.baseline) < kDupMaxSecDelta * w.fontSize;
            if (overlap || m_lastLetterOverlapped || space < -kMinDupBreakOverlap * w.fontSize
                || space > kMinWordBreakSpace * w.fontSize || std::fabs(base - w.baseline) > 0.5
                || m_fontSize != w.fontSize)
                endWord();
            m_lastLetterOverlapped = overlap;
        } else {
            m_lastLetterOverlapped = false;
        }
        if (uLen != 0) {
            if (!m_word.open)
                beginWord(state);
            // Drawn backwards (page rotation, a mirroring matrix): each such
            // letter makes a word of its own, its box turned the right way.
            const int rot = m_word.word.rotation;
            if ((rot == 0 && w1 < 0) || (rot == 1 && h1 < 0) || (rot == 2 && w1 > 0) || (rot == 3 && h1 > 0)) {
                endWord();
                beginWord(state);
                x1 += w1;
                y1 += h1;
                w1 = -w1;
                h1 = -h1;
            }
            w1 /= uLen;
            h1 /= uLen;
            for (int i = 0; i < uLen; ++i)
                addLetter(x1 + i * w1, y1 + i * h1, w1, h1, nBytes, u[i]);
        }
        m_charPos += nBytes;
    }

    void beginWord(const GfxState *state)
    {
        double m[4];
        state->getFontTransMat(&m[0], &m[1], &m[2], &m[3]);
        int rot = 0;
        if (std::fabs(m[0] * m[3]) > std::fabs(m[1] * m[2]))
            rot = (m[0] > 0 || m[3] < 0) ? 0 : 2;
        else
            rot = (m[2] > 0) ? 1 : 3;
        m_word = Building{};
        m_word.open = true;
        m_word.word.rotation = rot;
        m_word.word.angle = baselineAngle(m[0], m[1]);
        m_word.word.fontSize = m_fontSize;
        m_word.word.textStart = std::uint32_t(page.letters.size());
    }

    void addLetter(double x, double y, double dx, double dy, int nBytes, Unicode u)
    {
        PageWord &w = m_word.word;
        if (w.length == 0) {
            w.charPos = m_charPos;
            w.firstFont = rawFont(m_font);
            const double up = ascent() * w.fontSize;
            const double down = descent() * w.fontSize;
            switch (w.rotation) {
            case 0:
                w.xMin = x;
                w.yMin = y - up;
                w.yMax = y - down;
                if (w.yMin == w.yMax) {
                    w.yMin = y;
                    w.yMax = y + 1;
                }
                w.baseline = y;
                break;
            case 1:
                w.xMin = x + down;
                w.yMin = y;
                w.xMax = x + up;
                if (w.xMin == w.xMax) {
                    w.xMin = x;
                    w.xMax = x + 1;
                }
                w.baseline = x;
                break;
            case 2:
                w.yMin = y + down;
                w.xMax = x;
                w.yMax = y + up;
                if (w.yMin == w.yMax) {
                    w.yMin = y;
                    w.yMax = y + 1;
                }
                w.baseline = y;
                break;
            case 3:
                w.xMin = x - up;
                w.xMax = x - down;
                w.yMax = y;
                if (w.xMin == w.xMax) {
                    w.xMin = x;
                    w.xMax = x + 1;
                }
                w.baseline = x;
                break;
            }
        }
        switch (w.rotation) {
        case 0: m_word.lastEdge = x; w.xMax = w.endEdge = x + dx; break;
        case 1: m_word.lastEdge = y; w.yMax = w.endEdge = y + dy; break;
        case 2: m_word.lastEdge = x; w.xMin = w.endEdge = x + dx; break;
        case 3: m_word.lastEdge = y; w.yMin = w.endEdge = y + dy; break;
        }
        w.lastFont = rawFont(m_font);
        w.charEnd = m_charPos + nBytes;
        page.letters.push_back(u);
        page.edges.push_back(m_word.lastEdge);
        ++w.length;
    }

    void endWord()
    {
        if (m_word.open && m_word.word.length > 0)
            page.words.push_back(m_word.word);
        m_word.open = false;
    }

    static bool isWhitespace(Unicode u)
    {
        // Poppler's UnicodeIsWhitespace.
        switch (u) {
        case 0x0009: case 0x000a: case 0x000b: case 0x000c: case 0x000d: case 0x0020: case 0x0085: case 0x00a0:
        case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006: case 0x2007:
        case 0x2008: case 0x2009: case 0x200a: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
            return true;
        default:
            return false;
        }
    }

    // TextOutputDev.cc's limits for a word break and for an overprint.
    static constexpr double kMinWordBreakSpace = 0.1;
    static constexpr double kMinDupBreakOverlap = 0.2;
    static constexpr double kDupMaxPriDelta = 0.1;
    static constexpr double kDupMaxSecDelta = 0.2;

    double m_pageWidth = 0;
    double m_pageHeight = 0;
    // Poppler hands fonts out as shared pointers in later releases, as plain
    // ones (owned by the page's resources while it is drawn) before.
    using FontHandle = std::decay_t<decltype(std::declval<GfxState &>().getFont())>;
    static const GfxFont *rawFont(GfxFont *font) { return font; }
    static const GfxFont *rawFont(const std::shared_ptr<GfxFont> &font) { return font.get(); }

    FontHandle m_font{};
    std::vector<FontHandle> m_fonts;
    double m_fontSize = 0;
    int m_charPos = 0;
    int m_tinyLetters = 0;
    bool m_lastLetterOverlapped = false;
    Building m_word;
};

// A word's text exactly as Poppler-Qt6 gives it: Poppler's text encoding
// (UTF-8) read back up to the first NUL. Plain ASCII, nearly every word of a
// statement, is converted without the round trip.
void appendWordText(QString &out, const PageWords &page, const PageWord &word)
{
    const auto begin = page.letters.begin() + word.textStart;
    const auto end = begin + word.length;
    if (std::all_of(begin, end, [](std::uint32_t u) { return u != 0 && u <= 0x7F; })) {
        const qsizetype at = out.size();
        out.resize(at + qsizetype(word.length));
        QChar *to = out.data() + at;
        for (auto it = begin; it != end; ++it)
            *to++ = QChar(char16_t(*it));
        return;
    }
    std::string encoded;
    if (const UnicodeMap *map = globalParams->getTextEncoding()) {
        char buffer[8];
        for (auto it = begin; it != end; ++it)
            encoded.append(buffer, size_t(map->mapUnicode(*it, buffer, sizeof(buffer))));
    }
    out += QString::fromUtf8(encoded.c_str());
}

// The glyph edges of a joined word from its letters' edges, through each
// letter's box as Poppler's (merged) text word gives it to Poppler-Qt6.
QList<double> letterEdges(const JoinedWord &word, const PageWords &page, std::vector<double> &edges)
{
    const PageWord &first = page.words[word.parts.front()];
    edges.push_back(page.words[word.parts.back()].endEdge);
    const QRectF &box = word.box;
    const qsizetype length = qsizetype(edges.size()) - 1;
    if (first.rotation == 0 && length > 0) {
        // Nearly every word: what pdfparts::glyphEdges makes of these letter
        // boxes, worked out without making them (their tops and bottoms are
        // the word's, so only the edges along the line can fail its checks).
        QList<double> out(length + 1);
        double *to = out.data();
        const double left = box.left();
        double right = 0;
        for (qsizetype i = 0; i < length; ++i) {
            const double a = edges[size_t(i)];
            const double width = edges[size_t(i) + 1] - a;
            right = a + width;
            if ((width == 0 && box.height() == 0) || (i > 0 && a < edges[size_t(i) - 1]) || right < a)
                return {};
            to[i] = a - left;
        }
        to[length] = right - left;
        return out;
    }
    const auto charBox = [&](qsizetype i) {
        const double a = edges[size_t(i)];
        const double b = edges[size_t(i) + 1];
        switch (first.rotation) {
        case 1: return QRectF(box.left(), a, box.width(), b - a);
        case 2: return QRectF(b, box.top(), a - b, box.height());
        case 3: return QRectF(box.left(), b, box.width(), a - b);
        default: return QRectF(a, box.top(), b - a, box.height());
        }
    };
    return pdfparts::glyphEdges(length, box, charBox);
}

} // namespace

struct CoreTextReader::Impl : CorePdfDocument
{
};

CoreTextReader::CoreTextReader(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

CoreTextReader::~CoreTextReader() = default;

bool CoreTextReader::available()
{
    return true;
}

std::unique_ptr<CoreTextReader> CoreTextReader::open(const QByteArray &bytes, const QByteArray &password)
{
    auto impl = std::make_unique<Impl>();
    if (!CorePdfDocument::openInto(*impl, bytes, password))
        return {};
    return std::unique_ptr<CoreTextReader>(new CoreTextReader(std::move(impl)));
}

int CoreTextReader::listedPageCount() const
{
    return std::max(d->doc->getNumPages(), 0);
}

bool CoreTextReader::hasPage(int pageNumber) const
{
    return pageNumber >= 1 && pageNumber <= listedPageCount() && d->doc->getPage(pageNumber) != nullptr;
}

Viewport CoreTextReader::viewport(int pageNumber, double scale) const
{
    Page *page = d->doc->getPage(pageNumber);
    if (!page)
        throw DocumentError(QStringLiteral("Page %1 could not be read.").arg(pageNumber).toStdString());
    int rotation = page->getRotate();
    if (rotation != 90 && rotation != 180 && rotation != 270)
        rotation = 0;
    return pdfparts::pageViewport(page->getCropWidth(), page->getCropHeight(), rotation, scale);
}

PageText CoreTextReader::pageText(int pageNumber, const PageReadBudget &budget) const
{
    PageText text;
    text.viewport = viewport(pageNumber, 1.0);
    pdfparts::TextReadWatch watch(budget);
    // Raw order: the words as the content stream draws them, without the
    // reading-order analysis, which the extraction does not need (it places
    // words by their boxes).
    auto display = [&](OutputDev &device) {
        d->doc->displayPageSlice(&device, pageNumber, 72, 72, 0, false, false, false, -1, -1, -1, -1,
                                 textReadAborted, &watch);
        watch.throwIfStopped(pageNumber, budget);
    };
    WordCollector collector;
    display(collector);
    PageWords page = std::move(collector.page);
    if (collector.needsFullReader) {
        TextOutputDev device(nullptr, nullptr, false, 0, true, false);
        if (!device.isOk())
            throw DocumentError(QStringLiteral("Page %1 could not be read.").arg(pageNumber).toStdString());
        display(device);
        const std::unique_ptr<TextWordList> list = owned(device.makeWordList());
        const std::vector<PageWord> drawn = std::move(page.words);
        page = list ? pageWordsOf(*list) : PageWords{};
        takeAngles(page, drawn);
    }
    // A page over the character cap ends here, before the word-by-word work.
    if (budget.maxCharacters > 0 && qsizetype(page.letters.size()) > budget.maxCharacters) {
        for (const PageWord &word : page.words) {
            QString str;
            appendWordText(str, page, word);
            TextRun run;
            run.str = std::move(str);
            text.runs.append(std::move(run));
        }
        checkCharacterBudget(text, budget, pageNumber);
        text.runs.clear(); // still within the cap as Qt counts (a word cut at a NUL)
    }
    const std::vector<JoinedWord> joined = joinAsReadingOrderDoes(page);
    text.runs.reserve(qsizetype(joined.size()));
    std::vector<double> edges;
    for (const JoinedWord &word : joined) {
        QString str;
        edges.clear();
        for (const std::uint32_t part : word.parts) {
            const PageWord &w = page.words[part];
            appendWordText(str, page, w);
            edges.insert(edges.end(), page.edges.begin() + w.textStart, page.edges.begin() + w.textStart + w.length);
        }
        TextRun run = pdfparts::wordRun(std::move(str), word.box, text.viewport);
        run.angle = page.words[word.parts.front()].angle;
        if (qsizetype(edges.size()) == run.str.size())
            run.glyphEdges = letterEdges(word, page, edges);
        text.runs.append(std::move(run));
    }
    checkCharacterBudget(text, budget, pageNumber);
    return text;
}

} // namespace tf
