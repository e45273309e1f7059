// Draws the Tallyfold icon: a blue rounded square holding a white ledger sheet
// with a folded corner and a small table on it. Drawn as vectors at every size
// so small sizes stay sharp, then packed into the PNG, ICO and ICNS files.

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kBrandBlue(0x25, 0x63, 0xeb);
const QColor kLightBlue(0x3b, 0x82, 0xf6);
const QColor kDeepBlue(0x1d, 0x4e, 0xd8);
const QColor kPaleBlue(0xbf, 0xdb, 0xfe);
const QColor kRowBlue(0x93, 0xc5, 0xfd);

// The drawing on a 256 x 256 canvas.
void drawIcon(QPainter &p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient background(QPointF(0, 0), QPointF(256, 256));
    background.setColorAt(0, kLightBlue);
    background.setColorAt(0.5, kBrandBlue);
    background.setColorAt(1, kDeepBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 56, 56);

    // The sheet, its top right corner folded over.
    const QRectF sheet(62, 46, 132, 164);
    const qreal fold = 38;
    QPainterPath page;
    page.moveTo(sheet.left() + 12, sheet.top());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.right(), sheet.bottom() - 12);
    page.quadTo(sheet.right(), sheet.bottom(), sheet.right() - 12, sheet.bottom());
    page.lineTo(sheet.left() + 12, sheet.bottom());
    page.quadTo(sheet.left(), sheet.bottom(), sheet.left(), sheet.bottom() - 12);
    page.lineTo(sheet.left(), sheet.top() + 12);
    page.quadTo(sheet.left(), sheet.top(), sheet.left() + 12, sheet.top());
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);

    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold - 8);
    corner.quadTo(sheet.right() - fold, sheet.top() + fold, sheet.right() - fold + 8,
                  sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    p.setBrush(kPaleBlue);
    p.drawPath(corner);

    // The table: a header bar, then rows of a label cell and an amount cell.
    const qreal left = sheet.left() + 18;
    const qreal right = sheet.right() - 18;
    p.setBrush(kBrandBlue);
    p.drawRoundedRect(QRectF(left, 100, right - left, 20), 5, 5);
    const qreal amountLeft = right - 34;
    p.setBrush(kRowBlue);
    for (int row = 0; row < 3; ++row) {
        const qreal y = 132 + row * 22;
        p.drawRoundedRect(QRectF(left, y, amountLeft - left - 10 - row * 8, 12), 4, 4);
        p.drawRoundedRect(QRectF(amountLeft, y, right - amountLeft, 12), 4, 4);
    }
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, size);
    painter.end();
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A Windows icon with PNG-compressed entries (read by Windows Vista and later).
QByteArray icoBytes(const QList<int> &sizes)
{
    QList<QByteArray> images;
    for (int size : sizes)
        images.append(pngBytes(iconImage(size)));

    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * sizes.size();
    for (int i = 0; i < sizes.size(); ++i) {
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]); // 0 means 256
        stream << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
               << quint32(images[i].size()) << offset;
        offset += images[i].size();
    }
    for (const QByteArray &image : images)
        stream.writeRawData(image.constData(), int(image.size()));
    return out;
}

// A macOS icon: PNG entries under their size codes.
QByteArray icnsBytes()
{
    const QList<QPair<QByteArray, int>> entries = {
        {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}};
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    for (const auto &[type, size] : entries) {
        const QByteArray png = pngBytes(iconImage(size));
        stream.writeRawData(type.constData(), 4);
        stream << quint32(8 + png.size());
        stream.writeRawData(png.constData(), int(png.size()));
    }
    QByteArray out;
    QDataStream header(&out, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::BigEndian);
    header.writeRawData("icns", 4);
    header << quint32(8 + body.size());
    out.append(body);
    return out;
}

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
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TALLYFOLD_ICONS_DIR));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = true;
    for (int size : {32, 128, 256})
        ok = writeFile(dir, QStringLiteral("tallyfold-%1.png").arg(size), pngBytes(iconImage(size)))
             && ok;
    ok = writeFile(dir, QStringLiteral("tallyfold.ico"), icoBytes({16, 24, 32, 48, 64, 128, 256}))
         && ok;
    ok = writeFile(dir, QStringLiteral("tallyfold.icns"), icnsBytes()) && ok;
    return ok ? 0 : 1;
}
