// The core text reader where Poppler's core headers were not found: nothing
// opens, so every document reads its text through Poppler-Qt6.
#include "CoreTextReader.h"

namespace tf {

struct CoreTextReader::Impl
{
};

CoreTextReader::CoreTextReader(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

CoreTextReader::~CoreTextReader() = default;

bool CoreTextReader::available()
{
    return false;
}

std::unique_ptr<CoreTextReader> CoreTextReader::open(const QByteArray &, const QByteArray &)
{
    return {};
}

int CoreTextReader::listedPageCount() const
{
    return 0;
}

bool CoreTextReader::hasPage(int) const
{
    return false;
}

Viewport CoreTextReader::viewport(int, double) const
{
    throw DocumentError("The core text reader is not part of this build.");
}

PageText CoreTextReader::pageText(int, const PageReadBudget &) const
{
    throw DocumentError("The core text reader is not part of this build.");
}

} // namespace tf
