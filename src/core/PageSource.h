#pragma once

#include "TextItems.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace tf {

// Failure of a document operation, with a message fit to show the user.
class DocumentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What extraction and the rest of the core need from an open document. Pages
// count from 1. Implementations are safe to call from any thread (calls on
// one document are serialised) and may block, so the user-interface thread
// calls them only through workers. Failures throw DocumentError.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The page as shown at the scale (rotation applied); at scale 1 its size
    // is in page units.
    virtual Viewport viewport(int pageNumber, double scale = 1.0) const = 0;
    virtual PageText pageText(int pageNumber) const = 0;
    // Another reader of the same document that shares nothing with this one,
    // so that pages can be read side by side on several threads; null when
    // the source cannot make one. It blocks like any other call.
    virtual std::shared_ptr<const PageSource> independentReader() const { return {}; }
};

} // namespace tf
