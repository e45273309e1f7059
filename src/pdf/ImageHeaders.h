#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

namespace tf {

// Codings whose decoders build the whole image in memory before a line of it
// is drawn, at the size the coded data itself states, whatever the image's
// dictionary says: a few hundred bytes can claim gigabytes. Their headers are
// read first, without decoding, so that such an image is refused before it
// is decoded.
enum class ImageCoding { Jbig2, Jpeg, Jpeg2000 };

// Hands out the coded bytes in order: at most max into to, 0 at the end.
using ByteReader = std::function<qint64(char *to, qint64 max)>;

// How many bytes of coded data are looked through at most for headers;
// headers past them are not seen.
constexpr qint64 kMaxHeaderScanBytes = qint64(64) * 1024 * 1024;

// The most pixels one bitmap the decoder would make claims to hold, from the
// headers the coded data begins with (a JBIG2 page and its regions, a JPEG
// frame, a JPEG 2000 image); 0 when the headers claim nothing or cannot be
// read (the decoder then fails on them too). For JBIG2 the global segments
// come first, as the decoder reads them.
qint64 claimedImagePixels(ImageCoding coding, const ByteReader &read);
qint64 claimedImagePixels(ImageCoding coding, const QByteArray &data);

} // namespace tf
