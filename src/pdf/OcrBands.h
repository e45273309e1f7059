#pragma once

#include <QImage>

namespace tf {

// Where an image of a page can be cut into two bands that are read side by
// side: the middle row of a blank gap, so no line of print is cut. The gap
// taken is the one nearest the middle of the print (as many rows with print
// above as below); -1 when the page has no blank gap at least minimumGap rows
// high between print, or when the nearest one would leave either band with
// less than a quarter of the page's print.
// gray: an 8-bit grey image, dark print on light paper.
int bandCutRow(const QImage &gray, int minimumGap);

// A thread reading in the process. Every page read holds one, and a page is
// cut into two bands read at once only when a second one can be had, that is
// while a core would otherwise idle: two pages read side by side read whole.
class ReadingThread
{
public:
    ReadingThread() = default;
    ~ReadingThread() { release(); }
    ReadingThread(const ReadingThread &) = delete;
    ReadingThread &operator=(const ReadingThread &) = delete;

    void take();
    // Takes one only while fewer are held than the machine has cores.
    bool takeIfCoreFree();
    void release();

private:
    bool m_held = false;
};

} // namespace tf
