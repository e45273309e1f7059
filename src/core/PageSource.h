#pragma once

#include "TextItems.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace tf {

// Failure of a document operation, with a message fit to show the user.
class DocumentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A page whose text could not be read within its budget (see PageReadBudget).
// The page is unreadable; other pages may still be read.
class PageOverBudget : public DocumentError
{
public:
    using DocumentError::DocumentError;
};

// What one page's text may cost. A damaged or hostile page can keep a reader
// busy for minutes and fill gigabytes with overprinted text; a read that
// passes the time limit, or whose text holds more characters than the cap,
// ends in PageOverBudget. A read also ends (with DocumentError) once cancel
// becomes true. Zero means no limit.
struct PageReadBudget
{
    static constexpr double kDefaultSeconds = 20;
    static constexpr qsizetype kDefaultMaxCharacters = 100000;

    std::chrono::milliseconds timeLimit{std::chrono::milliseconds(qint64(kDefaultSeconds * 1000))};
    qsizetype maxCharacters = kDefaultMaxCharacters;
    const std::atomic_bool *cancel = nullptr;
};

// Throws PageOverBudget when the text holds more characters than the budget allows.
void checkCharacterBudget(const PageText &text, const PageReadBudget &budget, int pageNumber);

// What extraction and the rest of the core need from an open document. Pages
// count from 1. Implementations are safe to call from any thread (calls on
// one document are serialised) and may block, so the user-interface thread
// calls them only through workers. Failures throw DocumentError.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The pages the file says it has. A damaged file may list more than can
    // be read; pageCount() counts only those that can.
    virtual int listedPageCount() const { return pageCount(); }
    // The page as shown at the scale (rotation applied); at scale 1 its size
    // is in page units.
    virtual Viewport viewport(int pageNumber, double scale = 1.0) const = 0;
    virtual PageText pageText(int pageNumber) const = 0;
    // The page's text within a budget. Sources that can stop a read part way
    // do so; the others read the page and then check the character cap.
    virtual PageText pageTextWithin(int pageNumber, const PageReadBudget &budget) const
    {
        PageText text = pageText(pageNumber);
        checkCharacterBudget(text, budget, pageNumber);
        return text;
    }
    // The page's text as far as it can be had without reading the page's
    // image: for sources that recognise text in images, the text layer, or
    // the words read from the image earlier. A quick read for views that
    // must not wait for recognition.
    virtual PageText textAtHand(int pageNumber) const { return pageText(pageNumber); }
    // Another reader of the same document that shares nothing with this one,
    // so that pages can be read side by side on several threads; null when
    // the source cannot make one. It blocks like any other call.
    virtual std::shared_ptr<const PageSource> independentReader() const { return {}; }
};

} // namespace tf
