#include "ImageHeaders.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tf {

namespace {

// Reads big-endian fields from a ByteReader through a small buffer, and
// stops for good at the end of the data or at kMaxHeaderScanBytes.
class FieldReader
{
public:
    explicit FieldReader(const ByteReader &read)
        : m_read(read)
    {
    }

    // The next n bytes (n up to the buffer's size) without passing them.
    const uchar *peek(qint64 n)
    {
        while (m_buffer.size() - m_at < n) {
            if (!fill())
                return nullptr;
        }
        return reinterpret_cast<const uchar *>(m_buffer.constData()) + m_at;
    }

    bool skip(quint64 n)
    {
        while (n > 0) {
            const qint64 here = m_buffer.size() - m_at;
            if (here <= 0) {
                if (!fill())
                    return false;
                continue;
            }
            const qint64 step = qint64(std::min<quint64>(n, quint64(here)));
            m_at += step;
            n -= quint64(step);
        }
        return true;
    }

    std::optional<quint64> number(int bytes)
    {
        const uchar *p = peek(bytes);
        if (!p)
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | p[i];
        m_at += bytes;
        return value;
    }

    qint64 position() const { return m_passed - (m_buffer.size() - m_at); }

private:
    bool fill()
    {
        constexpr qint64 kChunk = 64 * 1024;
        if (m_ended || m_passed >= kMaxHeaderScanBytes)
            return false;
        m_buffer.remove(0, m_at);
        m_at = 0;
        const qsizetype kept = m_buffer.size();
        const qint64 want = std::min(kChunk, kMaxHeaderScanBytes - m_passed);
        m_buffer.resize(kept + want);
        const qint64 got = m_read ? m_read(m_buffer.data() + kept, want) : 0;
        if (got <= 0) {
            m_buffer.resize(kept);
            m_ended = true;
            return false;
        }
        m_buffer.resize(kept + got);
        m_passed += got;
        return true;
    }

    const ByteReader &m_read;
    QByteArray m_buffer;
    qint64 m_at = 0;
    qint64 m_passed = 0;
    bool m_ended = false;
};

qint64 product(quint64 a, quint64 b)
{
    // Both at most 2^32, so the product fits; the answer saturates.
    const quint64 p = a * b;
    return p > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(p);
}

bool isJbig2Region(quint64 type)
{
    switch (type) {
    case 4: case 6: case 7:    // text regions
    case 20: case 22: case 23: // halftone regions
    case 36: case 38: case 39: // generic regions
    case 40: case 42: case 43: // refinement regions
        return true;
    default:
        return false;
    }
}

// JBIG2 as PDF embeds it: segments without the file header. Every segment
// header states its data's length, so the headers are read one after the
// other; what the page information and region segments claim is kept.
qint64 jbig2Pixels(FieldReader &in)
{
    qint64 most = 0;
    quint64 pageWidth = 0;
    quint64 stripedBottom = 0;
    for (;;) {
        const auto number = in.number(4);
        const auto flags = in.number(1);
        const auto referred = in.number(1);
        if (!number || !flags || !referred)
            break;
        const quint64 type = *flags & 0x3f;
        quint64 count = *referred >> 5;
        if (count == 7) {
            const auto rest = in.number(3);
            if (!rest)
                break;
            count = ((*referred & 0x1f) << 24) | *rest;
            if (!in.skip((count + 8) / 8))
                break;
        } else if (count > 4) {
            break; // not a valid header: the decoder stops here too
        }
        const int referredSize = *number <= 256 ? 1 : *number <= 65536 ? 2 : 4;
        if (!in.skip(count * quint64(referredSize)) || !in.skip((*flags & 0x40) ? 4 : 1))
            break;
        const auto length = in.number(4);
        if (!length)
            break;
        const qint64 dataStart = in.position();
        if (type == 48) { // page information
            const auto width = in.number(4);
            const auto height = in.number(4);
            if (!width || !height || !in.skip(9))
                break;
            const auto striping = in.number(2);
            if (!striping)
                break;
            pageWidth = *width;
            // A page of unknown height starts at its stripe size and grows
            // with what is drawn on it.
            const quint64 startHeight = *height == 0xffffffffu ? (*striping & 0x7fff) : *height;
            stripedBottom = 0;
            most = std::max(most, product(pageWidth, startHeight));
        } else if (type == 50) { // end of stripe
            const auto row = in.number(4);
            if (!row)
                break;
            stripedBottom = std::max(stripedBottom, *row + 1);
        } else if (isJbig2Region(type)) {
            const auto width = in.number(4);
            const auto height = in.number(4);
            const auto x = in.number(4);
            const auto y = in.number(4);
            if (!width || !height || !x || !y)
                break;
            most = std::max(most, product(*width, *height));
            stripedBottom = std::max(stripedBottom, *y + *height);
        } else if (type == 16) { // pattern dictionary: all patterns side by side
            if (!in.skip(1))
                break;
            const auto patternWidth = in.number(1);
            const auto patternHeight = in.number(1);
            const auto grayMax = in.number(4);
            if (!patternWidth || !patternHeight || !grayMax)
                break;
            most = std::max(most, product((*grayMax + 1) * *patternWidth, *patternHeight));
        }
        most = std::max(most, product(pageWidth, stripedBottom));
        if (*length == 0xffffffffu)
            break; // a region of unknown length: nothing can be found past it
        const qint64 read = in.position() - dataStart;
        if (quint64(read) > *length || !in.skip(*length - quint64(read)))
            break;
    }
    return most;
}

qint64 jpegPixels(FieldReader &in)
{
    const auto start = in.number(2);
    if (!start || *start != 0xffd8)
        return 0;
    for (;;) {
        auto byte = in.number(1);
        if (!byte || *byte != 0xff)
            return 0;
        do {
            byte = in.number(1); // fill bytes
        } while (byte && *byte == 0xff);
        if (!byte)
            return 0;
        const quint64 marker = *byte;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no length
        if (marker == 0xd9 || marker == 0xda)
            return 0; // the frame header comes before the scan
        const auto length = in.number(2);
        if (!length || *length < 2)
            return 0;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (!in.skip(1))
                return 0;
            const auto height = in.number(2);
            const auto width = in.number(2);
            if (!height || !width)
                return 0;
            return product(*width, *height);
        }
        if (!in.skip(*length - 2))
            return 0;
    }
}

// The image size of a JPEG 2000 codestream, from its SIZ marker segment,
// which follows the start marker.
qint64 codestreamPixels(FieldReader &in)
{
    const auto start = in.number(2);
    const auto siz = in.number(2);
    if (!start || !siz || *start != 0xff4f || *siz != 0xff51 || !in.skip(4))
        return 0;
    const auto width = in.number(4);
    const auto height = in.number(4);
    const auto left = in.number(4);
    const auto top = in.number(4);
    if (!width || !height || !left || !top || *left >= *width || *top >= *height)
        return 0;
    return product(*width - *left, *height - *top);
}

qint64 jpeg2000Pixels(FieldReader &in)
{
    const uchar *head = in.peek(2);
    if (!head)
        return 0;
    if (head[0] == 0xff && head[1] == 0x4f)
        return codestreamPixels(in);
    // The JP2 file format: boxes, the header box holding the image header
    // box, then the codestream box.
    qint64 most = 0;
    for (;;) {
        const auto length = in.number(4);
        const auto type = in.number(4);
        if (!length || !type)
            return most;
        quint64 contentLength = 0;
        bool toTheEnd = false;
        if (*length == 1) {
            const auto extended = in.number(8);
            if (!extended || *extended < 16)
                return most;
            contentLength = *extended - 16;
        } else if (*length == 0) {
            toTheEnd = true;
        } else if (*length < 8) {
            return most;
        } else {
            contentLength = *length - 8;
        }
        switch (*type) {
        case 0x6a703268: // jp2h: a box of boxes; they follow here
            continue;
        case 0x69686472: { // ihdr
            const auto height = in.number(4);
            const auto width = in.number(4);
            if (!height || !width || contentLength < 8)
                return most;
            most = std::max(most, product(*width, *height));
            if (!in.skip(contentLength - 8))
                return most;
            continue;
        }
        case 0x6a703263: // jp2c
            return std::max(most, codestreamPixels(in));
        default:
            if (toTheEnd || !in.skip(contentLength))
                return most;
        }
    }
}

} // namespace

qint64 claimedImagePixels(ImageCoding coding, const ByteReader &read)
{
    FieldReader in(read);
    switch (coding) {
    case ImageCoding::Jbig2:
        return jbig2Pixels(in);
    case ImageCoding::Jpeg:
        return jpegPixels(in);
    case ImageCoding::Jpeg2000:
        return jpeg2000Pixels(in);
    }
    return 0;
}

qint64 claimedImagePixels(ImageCoding coding, const QByteArray &data)
{
    qint64 at = 0;
    const ByteReader read = [&data, &at](char *to, qint64 max) {
        const qint64 n = std::min<qint64>(max, data.size() - at);
        std::copy_n(data.constData() + at, n, to);
        at += n;
        return n;
    };
    return claimedImagePixels(coding, read);
}

} // namespace tf
