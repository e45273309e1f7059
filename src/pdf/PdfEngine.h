#pragma once

#include "PageSurvey.h"
#include "core/PageSource.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <memory>
#include <optional>

namespace tf {

// An open PDF document. Besides what the core reads (page count, viewports,
// text), it renders pages. Calls on one document are serialised internally, so
// they may come from any thread; they block, so the user-interface thread only
// makes them through workers.
class PdfDocument : public PageSource
{
public:
    // Renders the page at the scale times the device pixel ratio; returns a null
    // image when cancel became true before or while rendering.
    virtual QImage render(int pageNumber, double scale, const std::atomic_bool *cancel = nullptr,
                          double devicePixelRatio = 1.0) const = 0;
    // The image the page shows when it shows one image over the whole page
    // and nothing else (a scan), turned as the page is shown, at its own
    // resolution, when that lies between the dots per inch given; null for
    // any other page (an image at another resolution is not decoded), or
    // when cancel became true.
    virtual QImage scannedImage(int /*pageNumber*/, double /*minDotsPerInch*/, double /*maxDotsPerInch*/,
                                const std::atomic_bool * /*cancel*/ = nullptr) const
    {
        return {};
    }
    // What the page draws, found without drawing it; unknown (the default)
    // where the document cannot tell, or when cancel became true.
    virtual PageSurvey surveyPage(int /*pageNumber*/, const std::atomic_bool * /*cancel*/ = nullptr) const
    {
        return {};
    }
};

enum class OpenStatus {
    Opened,
    PasswordRequired, // encrypted and no password given
    WrongPassword,    // encrypted and the given password does not open it
    Failed,           // not a PDF, damaged, unreadable
};

struct OpenResult
{
    OpenStatus status = OpenStatus::Failed;
    std::shared_ptr<PdfDocument> document; // set when opened
    QString message;                       // what went wrong, when it did
};

class PdfEngine
{
public:
    virtual ~PdfEngine() = default;
    virtual OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const = 0;
};

// How pages' text is read. Both give the same runs; Core reads through
// Poppler's core library (several times faster), Qt through Poppler-Qt6.
// Rendering always goes through Poppler-Qt6.
enum class TextReader { Qt, Core };

// Whether this build can read text with the reader (Qt always can).
bool textReaderAvailable(TextReader reader);
// Core where the build has it, else Qt.
TextReader defaultTextReader();

std::unique_ptr<PdfEngine> createPopplerEngine(TextReader reader = defaultTextReader());

} // namespace tf
