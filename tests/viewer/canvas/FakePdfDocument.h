#pragma once

// A PdfDocument for the page viewer tests. Renders wait at a gate until the
// test releases them (in any order), unless the document is set to release
// them at once; each page carries one word ("p<n>") and its raster is filled
// with a colour that names the page, so a test can tell which page was painted.

#include "pdf/PdfEngine.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QWaitCondition>

#include <atomic>

namespace canvastest {

inline QRgb pageColor(int page)
{
    return qRgb(10 * page, 200, 255 - 10 * page);
}

class FakePdfDocument : public tf::PdfDocument
{
public:
    explicit FakePdfDocument(int pages, QSizeF pageSize = {612, 792})
        : m_pages(pages)
        , m_pageSize(pageSize)
    {
    }

    // Settings; set them before the viewer uses the document.
    void setGated(bool gated) { m_gated = gated; }
    // A document that ignores the cancel flag returns full images for
    // overtaken renders: the viewer must still drop them.
    void setHonoursCancel(bool honours) { m_honoursCancel = honours; }
    void failRender(int page) { QMutexLocker l(&m_mutex); m_failRender.insert(page); }
    void failText(int page) { QMutexLocker l(&m_mutex); m_failText.insert(page); }

    int pageCount() const override { return m_pages; }

    tf::Viewport viewport(int, double scale) const override
    {
        return tf::Viewport::forPage(QRectF(QPointF(0, 0), m_pageSize), 0, scale);
    }

    tf::PageText pageText(int page) const override
    {
        QMutexLocker l(&m_mutex);
        ++m_textReads[page];
        if (m_failText.contains(page))
            throw tf::DocumentError("text unreadable");
        tf::PageText text;
        text.viewport = viewport(page, 1.0);
        tf::TextRun run;
        run.str = QStringLiteral("p%1").arg(page);
        run.transform = {10, 0, 0, 10, 100, 700};
        run.width = 20;
        run.height = 10;
        text.runs.append(run);
        return text;
    }

    QImage render(int page, double scale, const std::atomic_bool *cancel,
                  double devicePixelRatio) const override
    {
        if (cancel && cancel->load())
            return {};
        QMutexLocker l(&m_mutex);
        ++m_renderCalls;
        if (m_gated) {
            const int ticket = m_nextTicket++;
            m_waiting.append({ticket, page});
            m_changed.wakeAll();
            while (!m_released.contains(ticket))
                m_changed.wait(&m_mutex);
            m_released.remove(ticket);
        }
        if (m_honoursCancel && cancel && cancel->load())
            return {};
        if (m_failRender.contains(page))
            throw tf::DocumentError("render failed");
        QImage image((m_pageSize * scale * devicePixelRatio).toSize(), QImage::Format_RGB32);
        image.fill(pageColor(page));
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }

    // Test side.
    QList<int> waitingPages() const
    {
        QMutexLocker l(&m_mutex);
        QList<int> pages;
        for (const auto &w : m_waiting)
            pages.append(w.second);
        return pages;
    }

    // Lets the oldest waiting render of the page finish.
    void release(int page)
    {
        QMutexLocker l(&m_mutex);
        for (qsizetype i = 0; i < m_waiting.size(); ++i) {
            if (m_waiting[i].second == page) {
                m_released.insert(m_waiting.takeAt(i).first);
                m_changed.wakeAll();
                return;
            }
        }
    }

    void releaseAll()
    {
        QMutexLocker l(&m_mutex);
        m_gated = false;
        for (const auto &w : m_waiting)
            m_released.insert(w.first);
        m_waiting.clear();
        m_changed.wakeAll();
    }

    int renderCalls() const { QMutexLocker l(&m_mutex); return m_renderCalls; }
    int textReads(int page) const { QMutexLocker l(&m_mutex); return m_textReads.value(page); }

private:
    const int m_pages;
    const QSizeF m_pageSize;
    std::atomic_bool m_gated = false;
    bool m_honoursCancel = true;

    mutable QMutex m_mutex;
    mutable QWaitCondition m_changed;
    mutable int m_nextTicket = 0;
    mutable QList<QPair<int, int>> m_waiting; // ticket, page
    mutable QSet<int> m_released;
    mutable int m_renderCalls = 0;
    mutable QMap<int, int> m_textReads;
    QSet<int> m_failRender;
    QSet<int> m_failText;
};

} // namespace canvastest
