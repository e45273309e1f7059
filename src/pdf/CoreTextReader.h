#pragma once

#include "core/PageSource.h"

#include <QByteArray>

#include <memory>

namespace tf {

// Reads the words of a page through Poppler's core library rather than its Qt
// wrapper: one parsed document of its own, words in content-stream order and
// nothing per character, which makes a page read several times cheaper. The
// runs it gives are those PopplerDocument's Qt reader gives. Not thread-safe:
// its owner serialises the calls. Poppler's core API changes between
// releases; this class and its one source file are all that depend on it.
class CoreTextReader
{
public:
    ~CoreTextReader();

    // Null when the bytes do not open with the password (the password that
    // unlocked them through Poppler-Qt6; empty when they need none).
    static std::unique_ptr<CoreTextReader> open(const QByteArray &bytes, const QByteArray &password);

    // Whether this build has the reader (Poppler's core headers were found).
    static bool available();

    // The pages the file's page tree lists.
    int listedPageCount() const;
    // Whether Poppler can give the page (1-based).
    bool hasPage(int pageNumber) const;
    // The page's viewport; the page must exist.
    Viewport viewport(int pageNumber, double scale) const;
    // The page's runs within the budget; throws DocumentError or PageOverBudget
    // as the Qt reader does.
    PageText pageText(int pageNumber, const PageReadBudget &budget) const;

private:
    struct Impl;
    explicit CoreTextReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace tf
