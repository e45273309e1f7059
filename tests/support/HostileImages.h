#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>

// Pages built object by object around images whose headers say what the
// test wants: sizes no honest scanner writes, coded data that claims more
// than the image's dictionary, pages hundreds of inches wide.
namespace tf::fixture {

struct RawImage
{
    QByteArray entries; // dictionary entries beside /Type /XObject /Subtype /Image
    QByteArray data;
};

struct RawPage
{
    QSizeF size{612, 792};
    QByteArray content;     // draws the images as /Im0, /Im1, ... and may set text in /F1 (Helvetica)
    QList<RawImage> images;
};

QByteArray rawPagesPdf(const QList<RawPage> &pages);

// Content that draws image index over box (page units, y upwards).
QByteArray placeImage(int index, const QRectF &box);

// A page showing one image over the whole page: width x height pixels of
// 8-bit grey, coded as the entries say (FlateDecode of a little white when
// they say nothing).
RawPage scanPage(const QSizeF &pageSize, int width, int height, const QByteArray &entries = {},
                 const QByteArray &data = {});

// A page of grey noise at 150 dpi over the whole page: the recogniser finds
// shapes everywhere and takes seconds over it.
RawPage noisePage(quint32 seed);

// A JBIG2 page information segment (as a PDF embeds JBIG2: no file header)
// claiming a page of width x height pixels.
QByteArray jbig2PageInformation(quint32 width, quint32 height);

} // namespace tf::fixture
