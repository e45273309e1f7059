#pragma once

#include "core/OcrText.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace tf {

struct OcrResult
{
    QList<OcrWord> words;
    // Degrees the image had to be turned clockwise to read upright (0, 90,
    // 180, 270); the word boxes are in the image as given either way.
    int turned = 0;
    bool cancelled = false;
    // Why the image was not read (too large for the reader, say); empty when it was.
    QString refused;
};

// What an engine does to a page's image before it reads it: every step is
// taken only where the image needs it, so a clean level page reads as given.
struct ScanPreparation
{
    bool level = true; // turn a page scanned at a slant (up to 10 degrees) level
    bool clean = true; // drop speckle and even out the noise of a blurred or coarsely coded scan
};

// Reads the words of an image of a page. One engine reads one image at a
// time (calls are serialised); make one per worker to read pages side by side.
class OcrEngine
{
public:
    virtual ~OcrEngine() = default;
    // progress gets the share read so far, 0 to 100; cancel stops the read
    // as soon as the reader next looks at it.
    virtual OcrResult read(const QImage &image, int dotsPerInch, const std::atomic_bool *cancel = nullptr,
                           const std::function<void(int)> &progress = {}) const = 0;
    // The languages it reads, as the reader names them ("eng+deu").
    virtual QString languages() const = 0;
    // Which preparation steps later reads take (all of them unless told).
    virtual void setPreparation(const ScanPreparation &) {}
};

// Languages whose reading data is installed ("eng", "deu", ...), without the
// orientation data.
QStringList installedOcrLanguages();

// An engine for the languages ("eng", or several joined by "+"); null when
// the reader or the data of any of the languages is not installed ("osd",
// the orientation data, is no language).
std::unique_ptr<OcrEngine> createTesseractEngine(const QString &languages = QStringLiteral("eng"));

} // namespace tf
