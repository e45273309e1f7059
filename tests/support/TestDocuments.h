#pragma once

// Small stand-ins shared by several test folders.

#include "core/PageSource.h"

#include <QDir>
#include <QString>

namespace tf::testing {

// A three-page document of 600 x 800 points without any text.
class BlankDocument : public PageSource
{
public:
    int pageCount() const override { return 3; }
    Viewport viewport(int, double scale) const override
    {
        return Viewport::forPage(QRectF(0, 0, 600, 800), 0, scale);
    }
    PageText pageText(int) const override { return {}; }
};

// The folder of real-world sample PDFs named by TALLYFOLD_SAMPLES, or empty
// when it is not there (tests that use it skip then).
inline QString samplesDir()
{
    const QString dir = qEnvironmentVariable("TALLYFOLD_SAMPLES");
    return !dir.isEmpty() && QDir(dir).exists() ? dir : QString();
}

} // namespace tf::testing
