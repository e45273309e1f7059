#include "OcrBands.h"
#include "OcrEngine.h"
#include "RecognitionLimits.h"
#include "ScanPreparation.h"
#include "TessdataFolders.h"
#include "TesseractModule.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <future>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <locale.h>
#endif
#include <iterator>

namespace tf {

namespace {

// Below this mean confidence a page is read a second time after asking the
// orientation detector which way up it is: upright pages, the common case,
// pay for one read only.
constexpr double kUprightConfidence = 60.0;

// A word under kDoubtfulSpace when all its letters are at kSureLetter or
// more: the reader doubts the space beside it, not what it reads.
constexpr float kDoubtfulSpace = 20.0f;
constexpr float kSureLetter = 90.0f;
// Ink darker than this is print on a light page.
constexpr int kInkLevel = 128;

// Whether a printed space lies between the first and the last ink of area
// (an 8-bit grey image): its widest run of blank columns is wider than two
// fifths of the ink's height (a space, a quarter of the type size or more,
// plus the letters' side bearings; the blank beside a tabular "1", a fifth
// of the type size, is narrower), or stands well apart from the gaps
// between the letters around it. Runs narrower than two pixels are gaps
// inside letters or noise and do not count.
bool holdsASpace(const QImage &gray, const QRect &area)
{
    const QRect inside = area.intersected(gray.rect());
    if (inside.width() < 2 || inside.height() < 1)
        return true;
    QList<bool> inkColumn(inside.width(), false);
    int inkTop = -1;
    int inkBottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = gray.constScanLine(y) + inside.left();
        bool inkRow = false;
        for (int x = 0; x < inside.width(); ++x) {
            if (line[x] < kInkLevel) {
                inkColumn[x] = true;
                inkRow = true;
            }
        }
        if (inkRow) {
            inkTop = inkTop < 0 ? y : inkTop;
            inkBottom = y;
        }
    }
    if (inkTop < 0)
        return true;
    const auto first = std::find(inkColumn.cbegin(), inkColumn.cend(), true);
    const auto last = std::find(inkColumn.crbegin(), inkColumn.crend(), true).base();
    int widest = 0;
    int secondWidest = 0;
    int run = 0;
    for (auto column = first; column != last; ++column) {
        if (!*column) {
            ++run;
            continue;
        }
        if (run >= 2) {
            secondWidest = std::max(secondWidest, std::min(run, widest));
            widest = std::max(widest, run);
        }
        run = 0;
    }
    const int inkHeight = inkBottom - inkTop + 1;
    return widest * 5 > inkHeight * 2 || widest * 4 > secondWidest * 5 + 12;
}

#ifdef Q_OS_WIN
constexpr const char *kNullDevice = "NUL";
#else
constexpr const char *kNullDevice = "/dev/null";
#endif

// The reader's OpenMP threads busy-wait for work: beside our own reading
// threads, or any other busy program, they make a page three times slower
// for the same result. OMP_THREAD_LIMIT is read only when the library loads,
// so the runtime is told instead that no parallel region may be active; a
// user who sets OMP_THREAD_LIMIT keeps the say. The limit belongs to the
// thread that sets it (threads started later begin without it), so every
// reading thread sets it before it reads.
void keepRecognitionOnCallingThread()
{
#ifdef Q_OS_UNIX
    using SetLevels = void (*)(int);
    static const SetLevels set = [] {
        if (qEnvironmentVariableIsSet("OMP_THREAD_LIMIT"))
            return SetLevels{};
        return reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    }();
    if (set)
        set(0);
#endif
}

// The reader parses its data files with the C library, which must read
// decimal points as points. Where the thread can have a locale of its own,
// only the calling thread's is changed, so engines can start on several
// threads at once.
class CNumbersOnThisThread
{
public:
    CNumbersOnThisThread()
    {
#ifdef Q_OS_UNIX
        // The process's locale but for numbers; newlocale takes over base.
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        m_locale = base ? newlocale(LC_NUMERIC_MASK, "C", base) : nullptr;
        if (!m_locale && base)
            freelocale(base);
        if (m_locale) {
            m_previous = uselocale(m_locale);
            return;
        }
#endif
        m_previousName = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CNumbersOnThisThread()
    {
#ifdef Q_OS_UNIX
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
            return;
        }
#endif
        std::setlocale(LC_NUMERIC, m_previousName.c_str());
    }
    CNumbersOnThisThread(const CNumbersOnThisThread &) = delete;
    CNumbersOnThisThread &operator=(const CNumbersOnThisThread &) = delete;

private:
#ifdef Q_OS_UNIX
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
#endif
    std::string m_previousName;
};

struct CancelWatch
{
    const std::atomic_bool *cancel = nullptr;
    const std::function<void(int)> *progress = nullptr;
    int lastProgress = -1;
};

bool cancelRequested(void *data, int)
{
    auto *watch = static_cast<CancelWatch *>(data);
    return watch->cancel && watch->cancel->load();
}

bool reportProgress(tesseract::ETEXT_DESC *monitor, int, int, int, int)
{
    auto *watch = static_cast<CancelWatch *>(monitor->cancel_this);
    if (watch && watch->progress && *watch->progress && monitor->progress != watch->lastProgress) {
        watch->lastProgress = monitor->progress;
        (*watch->progress)(monitor->progress);
    }
    return true;
}

class TesseractOcrEngine final : public OcrEngine
{
public:
    ~TesseractOcrEngine() override
    {
        // The band reader may still be starting.
        if (m_bandReaderStarted.valid())
            m_bandReaderStarted.wait();
    }

    bool init(const QString &languages)
    {
        keepRecognitionOnCallingThread();
        // The reader starts with whichever of the languages it finds and
        // drops the others without a word: every one must be there, in the
        // folder it reads from.
        const QStringList wanted = languages.split(u'+');
        m_folder = tessdataFolderWith(wanted.first());
        const bool allThere = std::all_of(wanted.cbegin(), wanted.cend(), [this](const QString &language) {
            return !language.isEmpty() && language != QLatin1String("osd")
                && QFileInfo::exists(m_folder + u'/' + language + QStringLiteral(".traineddata"));
        });
        if (m_folder.isEmpty() || !allThere)
            return false;
        m_languages = languages;
        if (!startReader(m_api))
            return false;
        // The reader's own notes ("Empty page!!") would land on the
        // command-line extractor's standard error. The setting is the
        // process's, not one reader's: set once, here.
        m_api.SetVariable("debug_file", kNullDevice);
        // The reader of a page's second band starts on a thread of its own,
        // while the first page is being drawn.
        m_bandReaderStarted = std::async(std::launch::async, [this] {
            keepRecognitionOnCallingThread();
            return startReader(m_bandApi);
        });
        return true;
    }

    QString languages() const override { return m_languages; }

    void setPreparation(const ScanPreparation &steps) override
    {
        QMutexLocker lock(&m_mutex);
        m_preparation = steps;
    }

    OcrResult read(const QImage &image, int dotsPerInch, const std::atomic_bool *cancel,
                   const std::function<void(int)> &progress) const override
    {
        QMutexLocker lock(&m_mutex);
        keepRecognitionOnCallingThread();
        ReadingThread thisThread;
        thisThread.take();
        OcrResult result;
        if (image.isNull())
            return result;
        // The reader refuses larger images, and a later call on a refused
        // image would use an image that is not there.
        if (!recognition::fits(image.size())) {
            result.refused = recognition::tooLarge(image.size());
            return result;
        }
        // A page scanned at a slant is read level, so that each line's words
        // share a level box; the boxes go back onto the page as it was given.
        const PreparedScan prepared = prepareScan(image.convertToFormat(QImage::Format_Grayscale8), dotsPerInch,
                                                  m_preparation);
        result = readPrepared(prepared.gray, dotsPerInch, cancel, progress);
        for (OcrWord &word : result.words)
            word.box = boxOnGiven(prepared, word.box);
        return result;
    }

private:
    OcrResult readPrepared(const QImage &gray, int dotsPerInch, const std::atomic_bool *cancel,
                           const std::function<void(int)> &progress) const
    {
        OcrResult result;
        UprightRead first = readInBands(gray, dotsPerInch, cancel, progress);
        result.words = std::move(first.words);
        result.cancelled = first.cancelled;
        if (result.cancelled)
            return result;
        if (first.failed) {
            result.refused = QStringLiteral("the text recognition library could not read the image");
            return result;
        }
        // The reader follows lines that run up or down the page, but gives
        // each of their words the whole line's box: a page lying on its side
        // is turned upright and read again. So is a page read so poorly that
        // it may be upside down.
        int turned = first.turned;
        const bool sideways = first.mostlySideways();
        if (turned == 0 && (sideways || first.meanConfidence < kUprightConfidence || result.words.isEmpty()))
            turned = detectTurn(gray, dotsPerInch);
        if (turned == 0 && sideways)
            turned = 90; // the detector was not sure; the read below says whether this was right
        if (turned == 0)
            return result;
        const QTransform turn = QImage::trueMatrix(QTransform().rotate(-turned), gray.width(), gray.height());
        const QImage upright = gray.transformed(turn);
        UprightRead second = readInBands(upright, dotsPerInch, cancel, progress);
        result.cancelled = second.cancelled;
        if (result.cancelled || second.words.isEmpty()
            || (first.turned == 0 && !sideways && second.meanConfidence <= first.meanConfidence)
            || (sideways && second.mostlySideways()))
            return result;
        // Map the boxes back onto the image as it was given.
        const QTransform back = turn.inverted();
        for (OcrWord &word : second.words)
            word.box = back.mapRect(word.box);
        result.words = std::move(second.words);
        result.turned = turned;
        return result;
    }

    struct UprightRead
    {
        QList<OcrWord> words;
        double meanConfidence = 0;
        // Clockwise turn of most of the words' lines (0 when upright).
        int turned = 0;
        int sidewaysWords = 0;
        int levelWords = 0;
        // Words by the orientation of their block: up, right, down, left.
        int wordsByOrientation[4] = {0, 0, 0, 0};
        bool mostlySideways() const { return sidewaysWords > levelWords; }
        bool cancelled = false;
        bool failed = false; // the reader did not take the image

        // Fills in the mean confidence and the turn from the words.
        void settle()
        {
            double confidenceSum = 0;
            for (const OcrWord &word : words)
                confidenceSum += word.confidence;
            meanConfidence = words.isEmpty() ? 0 : confidenceSum / double(words.size());
            // Orientations name where the tops of the letters point: up,
            // right, down, left, that is a clockwise turn of 0, 90, 180 or
            // 270 degrees.
            const int *most = std::max_element(std::begin(wordsByOrientation), std::end(wordsByOrientation));
            turned = *most > 0 ? int(most - std::begin(wordsByOrientation)) * 90 : 0;
        }

        // Adds the read of the band below, whose top row is at offset.
        void append(UprightRead below, int offset)
        {
            for (OcrWord &word : below.words)
                word.box.translate(0, offset);
            words.append(std::move(below.words));
            sidewaysWords += below.sidewaysWords;
            levelWords += below.levelWords;
            for (int i = 0; i < 4; ++i)
                wordsByOrientation[i] += below.wordsByOrientation[i];
            cancelled = cancelled || below.cancelled;
            failed = failed || below.failed;
            settle();
        }
    };

    // What the reader said of a word beside its text.
    struct WordDoubt
    {
        int line = 0;
        int orientation = 0;
        float weakestLetter = 0; // only for words under kDoubtfulSpace
    };

    static float weakestLetter(const tesseract::ResultIterator &word)
    {
        tesseract::ResultIterator letter(word);
        float weakest = 100;
        do {
            weakest = std::min(weakest, letter.Confidence(tesseract::RIL_SYMBOL));
        } while (!letter.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && letter.Next(tesseract::RIL_SYMBOL));
        return weakest;
    }

    // The reader sometimes hears a space that is not printed where a letter
    // stands a little apart, as a digit one does in tabular figures
    // ("REF 141992" for "REF141992"), mostly on lines of capitals and
    // digits alone. It is then sure of every letter and unsure of the space
    // only, and gives both words next to no confidence. Two such words side
    // by side on one level line are joined when no gap between their letters
    // stands out as a space on the page.
    static void joinWordsSplitByADoubtedSpace(QList<OcrWord> &words, QList<WordDoubt> &doubts, const QImage &gray)
    {
        const auto doubtedSpaceOnly = [&](qsizetype i) {
            return doubts[i].orientation == 0 && words[i].confidence < kDoubtfulSpace
                && doubts[i].weakestLetter >= kSureLetter;
        };
        for (qsizetype i = 0; i + 1 < words.size();) {
            OcrWord &left = words[i];
            const OcrWord &right = words[i + 1];
            if (!doubtedSpaceOnly(i) || !doubtedSpaceOnly(i + 1) || doubts[i].line != doubts[i + 1].line
                || right.box.left() <= left.box.left()) {
                ++i;
                continue;
            }
            const QRectF both = left.box | right.box;
            if (holdsASpace(gray, both.toAlignedRect())) {
                ++i;
                continue;
            }
            left.text += right.text;
            left.box = both;
            left.confidence = std::min(doubts[i].weakestLetter, doubts[i + 1].weakestLetter);
            doubts[i].weakestLetter = left.confidence;
            words.removeAt(i + 1);
            doubts.removeAt(i + 1);
        }
    }

    static UprightRead readUpright(tesseract::TessBaseAPI &api, const QImage &gray, int dotsPerInch,
                                   const std::atomic_bool *cancel, const std::function<void(int)> &progress)
    {
        UprightRead read;
        QList<OcrWord> &words = read.words;
        api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
        api.SetSourceResolution(dotsPerInch);
        CancelWatch watch{cancel, &progress};
        tesseract::ETEXT_DESC monitor;
        monitor.cancel = cancelRequested;
        monitor.cancel_this = &watch;
        monitor.progress_callback2 = reportProgress;
        if (api.Recognize(&monitor) != 0 || (cancel && cancel->load())) {
            read.cancelled = cancel && cancel->load();
            read.failed = !read.cancelled;
            api.Clear();
            return read;
        }
        std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
        int *wordsByOrientation = read.wordsByOrientation;
        QList<WordDoubt> doubts;
        if (it) {
            int line = -1;
            int lineTop = 0;
            int lineBottom = 0;
            int blockOrientation = 0;
            do {
                if (it->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
                    tesseract::Orientation orientation = tesseract::ORIENTATION_PAGE_UP;
                    tesseract::WritingDirection direction{};
                    tesseract::TextlineOrder order{};
                    float deskew = 0;
                    it->Orientation(&orientation, &direction, &order, &deskew);
                    blockOrientation = int(orientation) & 3;
                }
                if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
                    ++line;
                    int left = 0, right = 0;
                    if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &lineTop, &right, &lineBottom))
                        continue;
                }
                const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                int left = 0, top = 0, right = 0, bottom = 0;
                if (!text || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    continue;
                OcrWord word;
                word.text = QString::fromUtf8(text.get()).trimmed();
                if (word.text.isEmpty())
                    continue;
                // The line's height, not the word's: "cash" and "pay" then
                // share a baseline, as words in a font do.
                word.box = QRectF(QPointF(left, std::min(top, lineTop)), QPointF(right, std::max(bottom, lineBottom)));
                word.confidence = it->Confidence(tesseract::RIL_WORD);
                doubts.append({line, blockOrientation, word.confidence < kDoubtfulSpace ? weakestLetter(*it) : 0.0f});
                ++wordsByOrientation[blockOrientation];
                // Words of three letters or more are wider than tall unless
                // their line runs up or down the page.
                if (word.text.size() >= 3)
                    (word.box.height() > word.box.width() ? read.sidewaysWords : read.levelWords)++;
                words.append(std::move(word));
            } while (it->Next(tesseract::RIL_WORD));
        }
        joinWordsSplitByADoubtedSpace(words, doubts, gray);
        read.settle();
        api.Clear();
        return read;
    }

    // Reads the image upright, in two bands side by side when it has a
    // blank gap to cut at, a second core is free and the band reader
    // started; whole otherwise. The words come back as from one read.
    UprightRead readInBands(const QImage &gray, int dotsPerInch, const std::atomic_bool *cancel,
                            const std::function<void(int)> &progress) const
    {
        // A gap of a point or more: lines of print set solid still have one.
        const int cut = bandCutRow(gray, std::max(2, dotsPerInch / 72));
        ReadingThread secondThread;
        if (cut <= 0 || !secondThread.takeIfCoreFree() || !bandReaderReady()) {
            secondThread.release();
            return readUpright(m_api, gray, dotsPerInch, cancel, progress);
        }

        // Bands that share the image's pixels: neither outlives this call.
        const QImage top(gray.constBits(), gray.width(), cut, gray.bytesPerLine(), QImage::Format_Grayscale8);
        const QImage bottom(gray.constScanLine(cut), gray.width(), gray.height() - cut, gray.bytesPerLine(),
                            QImage::Format_Grayscale8);
        // Progress is the mean of the two bands', reported on this thread only.
        std::atomic_int bottomProgress{0};
        int topProgress = 0;
        int reported = -1;
        const auto report = [&] {
            const int percent = (topProgress + bottomProgress.load()) / 2;
            if (progress && percent != reported) {
                reported = percent;
                progress(percent);
            }
        };
        std::future<UprightRead> below = std::async(std::launch::async, [&] {
            keepRecognitionOnCallingThread();
            return readUpright(m_bandApi, bottom, dotsPerInch, cancel, [&](int percent) { bottomProgress = percent; });
        });
        UprightRead read = readUpright(m_api, top, dotsPerInch, cancel, [&](int percent) {
            topProgress = percent;
            report();
        });
        topProgress = 100;
        while (below.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            report();
        read.append(below.get(), cut);
        return read;
    }

    // Whether the reader of second bands has started (waits for its start).
    bool bandReaderReady() const
    {
        if (m_bandReaderStarted.valid())
            m_bandReaderUsable = m_bandReaderStarted.get();
        return m_bandReaderUsable;
    }

    // Which way the page lies, from the orientation data; 0 when it is not
    // installed or not sure.
    int detectTurn(const QImage &gray, int dotsPerInch) const
    {
        const QString folder = tessdataFolderWith(QStringLiteral("osd"));
        if (folder.isEmpty())
            return 0;
        if (!m_osdReady) {
            CNumbersOnThisThread numbers;
            m_osdReady = m_osd.Init(folder.toLocal8Bit().constData(), "osd", tesseract::OEM_TESSERACT_ONLY) == 0;
            if (!m_osdReady)
                return 0;
            m_osd.SetPageSegMode(tesseract::PSM_OSD_ONLY);
            m_osd.SetVariable("debug_file", kNullDevice);
        }
        m_osd.SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
        m_osd.SetSourceResolution(dotsPerInch);
        int degrees = 0;
        float orientationConfidence = 0;
        const char *script = nullptr;
        float scriptConfidence = 0;
        const bool found = m_osd.DetectOrientationScript(&degrees, &orientationConfidence, &script, &scriptConfidence);
        m_osd.Clear();
        if (!found)
            return 0;
        return ((degrees % 360) + 360) % 360;
    }

    // Starts a reader of the languages with the settings every read uses.
    bool startReader(tesseract::TessBaseAPI &api) const
    {
        CNumbersOnThisThread numbers;
        if (api.Init(m_folder.toLocal8Bit().constData(), m_languages.toLocal8Bit().constData(),
                     tesseract::OEM_LSTM_ONLY)
            != 0)
            return false;
        api.SetPageSegMode(tesseract::PSM_AUTO);
        // Keep the spaces between words of a line as they are printed.
        api.SetVariable("preserve_interword_spaces", "1");
        // Statements print dark text on light paper: reading every unsure
        // line a second time inverted costs time and finds nothing.
        api.SetVariable("tessedit_do_invert", "0");
        return true;
    }

    mutable QMutex m_mutex;
    mutable tesseract::TessBaseAPI m_api;
    // Reads the lower band of a page cut in two, on a thread of its own.
    mutable tesseract::TessBaseAPI m_bandApi;
    mutable std::future<bool> m_bandReaderStarted;
    mutable bool m_bandReaderUsable = false;
    ScanPreparation m_preparation;
    mutable tesseract::TessBaseAPI m_osd;
    mutable bool m_osdReady = false;
    QString m_folder;
    QString m_languages;
};

} // namespace

std::unique_ptr<OcrEngine> makeTesseractEngine(const QString &languages)
{
    auto engine = std::make_unique<TesseractOcrEngine>();
    if (!engine->init(languages))
        return {};
    return engine;
}

} // namespace tf
