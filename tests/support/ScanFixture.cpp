#include "ScanFixture.h"

#include "pdf/PdfEngine.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace tf::fixture {

QByteArray scannedPagePdf(const PdfDocument &document, int pageNumber, int dotsPerInch, double turnDegrees)
{
    const QImage drawn = document.render(pageNumber, double(dotsPerInch) / 72.0);
    QImage scan = drawn.convertToFormat(QImage::Format_RGB32);
    if (turnDegrees != 0) {
        const QTransform turn = QImage::trueMatrix(QTransform().rotate(turnDegrees), scan.width(), scan.height());
        const QRect bounds = turn.mapRect(scan.rect());
        QImage turned(bounds.size(), QImage::Format_RGB32);
        turned.fill(Qt::white);
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(turn);
        painter.drawImage(0, 0, scan);
        painter.end();
        scan = turned;
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QSizeF points(scan.width() * 72.0 / dotsPerInch, scan.height() * 72.0 / dotsPerInch);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(dotsPerInch);
    QPainter painter(&writer);
    painter.drawImage(QRect(QPoint(0, 0), scan.size()), scan);
    painter.end();
    return bytes;
}

} // namespace tf::fixture
