#pragma once

#include "PageSurvey.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <memory>

namespace tf {

// Finds the scans among a document's pages: a page that shows one image and
// nothing else, over the whole page, gives that image as it was stored,
// without drawing the page. Reads the file through Poppler's core library
// (one parsed document of its own); not thread-safe: its owner serialises the
// calls.
class PageScanReader
{
public:
    ~PageScanReader();

    // Null when the bytes do not open with the password, or when this build
    // cannot read a page's content itself (Poppler's core headers were not
    // found).
    static std::unique_ptr<PageScanReader> open(const QByteArray &bytes, const QByteArray &password);

    // The page's image, turned as the page is shown, at its own resolution:
    // it covers the page as shown exactly, so its pixels per page unit are
    // its width over the shown width. Null when the page draws anything else
    // (text that shows, a path, an annotation, a second image, a mask), when
    // the image leaves part of the page blank, lies at a slant or mirrored,
    // has pixels that are not square or a resolution outside the dots per
    // inch given (it is then not decoded), and when cancel became true.
    QImage scan(int pageNumber, double minDotsPerInch, double maxDotsPerInch,
                const std::atomic_bool *cancel = nullptr) const;

    // What the page draws (see PageSurvey); unknown when this build cannot
    // read a page's content itself, or when cancel became true.
    PageSurvey survey(int pageNumber, const std::atomic_bool *cancel = nullptr) const;

private:
    struct Impl;
    explicit PageScanReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace tf
