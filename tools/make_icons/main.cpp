// Renders the Tallyfold icon from its SVG drawing into the raster files the
// platforms need: the PNGs built into the application and the Windows and
// macOS icon files (the default), or the PNG sizes of the freedesktop hicolor
// icon theme (--hicolor), which the install step puts in place.

#include <QBuffer>
#include <QCommandLineParser>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// main sets this to its own QSvgRenderer before any image is drawn. iconImage dereferences it, so
// it must not be called before then.
QSvgRenderer *g_renderer = nullptr;

// The drawing at size x size pixels. Drawn from the vectors at every size, so
// small sizes stay sharp.
QImage iconImage(int size)
{
    // Premultiplied ARGB filled with transparency keeps every pixel the drawing does not cover
    // clear in each output format.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // render scales the SVG's view box to the target rectangle, so one drawing serves every pixel
    // size.
    g_renderer->render(&painter, QRectF(0, 0, size, size));
    // Ending the painter finishes all drawing before the image is returned.
    painter.end();
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is not checked and leaves bytes empty.
    image.save(&buffer, "PNG");
    return bytes;
}

// A Windows icon with PNG-compressed entries (read by Windows Vista and later).
QByteArray icoBytes(const QList<int> &sizes)
{
    // Every PNG is encoded first because the directory entries written before the image data need
    // each entry's byte size.
    QList<QByteArray> images;
    for (int size : sizes)
        images.append(pngBytes(iconImage(size)));

    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // The six-byte ICO header: reserved 0, type 1 (icon), then the number of images.
    stream << quint16(0) << quint16(1) << quint16(sizes.size());
    // Image data starts after the header and one 16-byte entry per image. For the seven sizes main
    // passes this is 6 + 7 × 16 = 118.
    quint32 offset = 6 + 16 * sizes.size();
    for (int i = 0; i < sizes.size(); ++i) {
        // A width or height of 256 does not fit in one byte, and the format stores it as 0.
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]); // 0 means 256
        // Colour count 0, reserved 0, one plane, 32 bits per pixel, then the PNG's length and
        // where it starts in the file.
        stream << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
               << quint32(images[i].size()) << offset;
        offset += images[i].size();
    }
    // Images are written in the same order as their entries, so each stored offset points at its
    // own PNG.
    for (const QByteArray &image : images)
        stream.writeRawData(image.constData(), int(image.size()));
    return out;
}

// A macOS icon: PNG entries under their size codes.
QByteArray icnsBytes()
{
    // Each four-character type code names the pixel size of the PNG stored under it.
    const QList<QPair<QByteArray, int>> entries = {
        {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}};
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    for (const auto &[type, size] : entries) {
        const QByteArray png = pngBytes(iconImage(size));
        stream.writeRawData(type.constData(), 4);
        // An entry's length counts its own 8-byte header (type and length) as well as the PNG.
        stream << quint32(8 + png.size());
        stream.writeRawData(png.constData(), int(png.size()));
    }
    // The body is built first because the file header, which comes before it, holds the total
    // length: 8 header bytes plus the body.
    QByteArray out;
    QDataStream header(&out, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::BigEndian);
    header.writeRawData("icns", 4);
    header << quint32(8 + body.size());
    out.append(body);
    return out;
}

// Prints each written path on stdout and any failure on stderr, so a caller sees exactly which
// files were produced.
bool writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
        return false;
    }
    std::printf("%s\n", qPrintable(file.fileName()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the application icon from its SVG drawing."));
    parser.addHelpOption();
    const QCommandLineOption svgOption(QStringLiteral("svg"), QStringLiteral("The drawing."), QStringLiteral("FILE"),
                                       QStringLiteral(TALLYFOLD_ICON_SVG));
    const QCommandLineOption hicolorOption(QStringLiteral("hicolor"),
                                           QStringLiteral("Write the hicolor theme sizes, NxN/apps/NAME.png, into DIR."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Icon name in the theme."),
                                        QStringLiteral("NAME"), QStringLiteral("tallyfold"));
    parser.addOptions({svgOption, hicolorOption, nameOption});
    parser.addPositionalArgument(QStringLiteral("dir"), QStringLiteral("Where the application's icon files go."),
                                 QStringLiteral("[DIR]"));
    parser.process(app);

    QSvgRenderer renderer(parser.value(svgOption));
    // A drawing that cannot be read ends the run with 1 before any file is written.
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(parser.value(svgOption)));
        return 1;
    }
    g_renderer = &renderer;

    bool ok = true;
    // --hicolor returns early, so one run writes either the theme sizes or the application files,
    // never both.
    if (parser.isSet(hicolorOption)) {
        const QDir root(parser.value(hicolorOption));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            // A folder that cannot be made stops the run at once, while a failed file write lets
            // the remaining sizes still be written.
            if (!root.mkpath(folder))
                return 1;
            // writeFile runs before && ok, so one failed write does not skip the later ones; ok
            // only remembers that some write failed.
            ok = writeFile(QDir(root.filePath(folder)), parser.value(nameOption) + QStringLiteral(".png"),
                           pngBytes(iconImage(size)))
                 && ok;
        }
        return ok ? 0 : 1;
    }

    const QStringList positional = parser.positionalArguments();
    // Without a positional argument the files go to the build's TALLYFOLD_ICONS_DIR.
    const QDir dir(positional.isEmpty() ? QStringLiteral(TALLYFOLD_ICONS_DIR) : positional.first());
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    for (int size : {32, 128, 256})
        ok = writeFile(dir, QStringLiteral("tallyfold-%1.png").arg(size), pngBytes(iconImage(size)))
             && ok;
    // The ICO holds seven sizes; the PNG files above are only 32, 128 and 256.
    ok = writeFile(dir, QStringLiteral("tallyfold.ico"), icoBytes({16, 24, 32, 48, 64, 128, 256}))
         && ok;
    // The ICNS sizes are fixed inside icnsBytes.
    ok = writeFile(dir, QStringLiteral("tallyfold.icns"), icnsBytes()) && ok;
    return ok ? 0 : 1;
}
