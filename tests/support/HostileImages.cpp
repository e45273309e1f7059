/*
 * Builds small PDFs object by object around image XObjects whose dictionary entries and stream
 * bytes are supplied by the caller. rawPagesPdf numbers the catalog, page tree and font first,
 * then each page, its content stream and its images in order, and hands the list to buildRawPdf.
 * placeImage writes the content that draws one image. scanPage and noisePage build whole-page
 * image pages to feed rawPagesPdf, and jbig2PageInformation produces the bytes of a single JBIG2
 * segment.
 */
#include "HostileImages.h"

#include "PdfFixture.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace tf::fixture {

namespace {

QByteArray deflated(const QByteArray &bytes)
{
    // Compression level 1 favours speed over size, which matters for the noise page's 1275 × 1650
    // = 2,103,750 pixel bytes.
    return qCompress(bytes, 1).mid(4); // without Qt's length prefix: a zlib stream
}

QByteArray number(double value)
{
    // Three fixed decimals, so 612 is written as "612.000".
    return QByteArray::number(value, 'f', 3);
}

} // namespace

QByteArray rawPagesPdf(const QList<RawPage> &pages)
{
    // 1 catalog, 2 page tree, 3 font, then per page: the page, its content, its images.
    QList<QByteArray> objects = {{}, {}, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray kids;
    for (const RawPage &page : pages) {
        // Page numbers follow from the list's length. With no pages yet the list holds 3 objects,
        // so the first page is object 4 and its content is 5. If that page has two images they are
        // 6 and 7, and the next page becomes object 8.
        const int pageObject = int(objects.size()) + 1;
        kids += QByteArray::number(pageObject) + " 0 R ";
        QByteArray xobjects;
        for (int i = 0; i < page.images.size(); ++i)
            xobjects += "/Im" + QByteArray::number(i) + ' ' + QByteArray::number(pageObject + 2 + i) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(page.size.width()) + ' '
                       + number(page.size.height()) + "] /Resources << /Font << /F1 3 0 R >> /XObject << " + xobjects
                       + ">> >> /Contents " + QByteArray::number(pageObject + 1) + " 0 R >>");
        objects.append(streamObject({}, page.content));
        for (const RawImage &image : page.images)
            objects.append(streamObject("/Type /XObject /Subtype /Image " + image.entries, image.data));
    }
    // The catalog and page tree are filled in last, because the list of kids is only complete
    // after the loop. The empty entries kept object numbers 1 and 2 free for them.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    return buildRawPdf(objects);
}

QByteArray placeImage(int index, const QRectF &box)
{
    // The cm matrix scales the image's unit square to the box's size and moves it to the box's
    // corner. q and Q restore the graphics state so later placements start fresh. For example, box
    // (0, 0, 612, 792) with index 0 gives "q 612.000 0 0 792.000 0.000 0.000 cm /Im0 Do Q".
    return "q " + number(box.width()) + " 0 0 " + number(box.height()) + ' ' + number(box.x()) + ' ' + number(box.y())
        + " cm /Im" + QByteArray::number(index) + " Do Q\n";
}

RawPage scanPage(const QSizeF &pageSize, int width, int height, const QByteArray &entries, const QByteArray &data)
{
    RawPage page;
    page.size = pageSize;
    page.content = placeImage(0, QRectF(QPointF(0, 0), pageSize));
    const QByteArray size = "/Width " + QByteArray::number(width) + " /Height " + QByteArray::number(height);
    // With no entries, the image is 8-bit grey FlateDecode data of 4096 bytes of 0xff, whatever
    // width and height claim.
    if (entries.isEmpty())
        page.images.append({size + " /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode",
                            deflated(QByteArray(4096, char(0xff)))});
    else
        page.images.append({size + ' ' + entries, data});
    return page;
}

RawPage noisePage(quint32 seed)
{
    constexpr int width = 1275;
    constexpr int height = 1650;
    // One byte per pixel, filled from a generator seeded with seed, so the same seed always gives
    // the same page.
    QByteArray pixels(width * height, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &pixel : pixels)
        pixel = char(random.bounded(256));
    return scanPage(QSizeF(612, 792), width, height, "/BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode",
                    deflated(pixels));
}

QByteArray jbig2PageInformation(quint32 width, quint32 height)
{
    QByteArray segment;
    // Appends value as four big-endian bytes.
    const auto put32 = [&segment](quint32 value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        segment.append(bytes, 4);
    };
    put32(0);                   // segment number
    segment.append(char(48));   // page information
    segment.append(char(0));    // refers to no segment
    segment.append(char(1));    // page 1
    // 19 counts the bytes that follow: four 4-byte fields, the flags byte and the two bytes after
    // it.
    put32(19);                  // data length
    put32(width);
    put32(height);
    put32(0);                   // resolutions unknown
    put32(0);
    segment.append(char(0));    // flags
    segment.append(2, char(0)); // not striped
    return segment;
}

} // namespace tf::fixture
