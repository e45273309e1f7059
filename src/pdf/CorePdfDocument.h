#pragma once

// Poppler's core headers: include only from the files built with the core
// reader (CoreTextReader.cpp, PageScanReader.cpp).

#include <GlobalParams.h>
#include <PDFDoc.h>

#include "PageSurvey.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace tf {

// A file parsed by Poppler's core library from bytes in memory, with a
// parser state of its own.
struct CorePdfDocument
{
    // Keeps Poppler's global settings alive while this document lives, also
    // when no Poppler-Qt6 document is left.
    GlobalParamsIniter params{nullptr};
    QByteArray bytes; // the memory the stream reads from
    std::unique_ptr<PDFDoc> doc;

    // Parses the bytes into target; false when they do not open with the
    // password, which is given as both owner and user password, as
    // Poppler-Qt6 is given it.
    static bool openInto(CorePdfDocument &target, const QByteArray &bytes, const QByteArray &password);
};

// What the page draws (PageSurvey.cpp); a page that is not there, or whose
// reading is cancelled, gives an unknown survey.
PageSurvey surveyCorePage(PDFDoc &doc, int pageNumber, const std::atomic_bool *cancel);

} // namespace tf
