/*
 * Builds PDFs for tests. buildPdf writes pages of placed text in Helvetica, or in an embedded
 * TrueType subset when the options carry a font file; TrueTypeFont parses that file's tables, maps
 * characters to glyphs through its Windows Unicode format-4 cmap, and reassembles a smaller font
 * that keeps only the glyphs used. buildRawPdf lays out any list of object bodies with a
 * cross-reference table and trailer, and formBombPdf and overstatedPageTreePdf use it to build
 * PDFs with deep form nesting or an inflated page count. The remaining helpers write files,
 * measure Helvetica text, and run the qpdf tool to encrypt a PDF.
 */
#include "PdfFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tf::fixture {

namespace {

// Helvetica advance widths (1/1000 em) for the codes 32-255 under
// WinAnsiEncoding, as PDF readers take them for the unembedded font.
const int kHelveticaWidths[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 350,
    556, 350, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 350, 611, 350,
    350, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 350, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500};

// Characters at or above 256 become '?'. Parentheses and backslashes are escaped even when
// balanced, so "a(b" becomes "(a\(b)".
QByteArray latin1Literal(const QString &text)
{
    QByteArray out = "(";
    for (QChar qc : text) {
        const ushort u = qc.unicode();
        const char c = u < 256 ? char(u) : '?';
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    out += ')';
    return out;
}

// Four decimals, then trailing zeros and a trailing dot are stripped: 72.5 gives "72.5000" and
// then "72.5", and 612 gives "612". Checking for '.' keeps "100" from being cut down to "1".
QByteArray num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    QByteArray s(buf);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s;
}

// The byte a character is written as in a string literal (see latin1Literal).
uchar codeOf(QChar qc)
{
    // Uses the same mapping as latin1Literal, so the glyph chosen for a character matches the byte
    // the content stream actually writes.
    return qc.unicode() < 256 ? uchar(qc.unicode()) : uchar('?');
}

// The character a code stands for under WinAnsiEncoding, as PDF readers look
// glyphs up: codes 128-159 are the Windows-1252 extras, unused codes show a
// bullet, and 160 and 173 are the plain space and hyphen.
char32_t winAnsiUnicode(uchar code)
{
    static const char32_t extras[32] = {
        0x20AC, 0x2022, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x2022, 0x017D, 0x2022, 0x2022, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x2022, 0x017E, 0x0178};
    if (code == 127)
        return 0x2022;
    if (code >= 128 && code < 160)
        return extras[code - 128];
    if (code == 160)
        return 0x20;
    if (code == 173)
        return 0x2D;
    return code;
}

// --- TrueType, just enough to embed a subset ------------------------------

quint32 readU32(const QByteArray &b, qsizetype at)
{
    // Reads outside the array return 0 instead of failing, so every parser below sees truncated
    // data as zeros. parse then rejects a zero unitsPerEm, glyph count or metric count.
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

quint16 readU16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] << 8 | p[1]);
}

qint16 readI16(const QByteArray &b, qsizetype at)
{
    // Reinterprets the same two big-endian bytes as a signed value.
    return qint16(readU16(b, at));
}

void appendU16(QByteArray &b, quint16 v)
{
    b += char(v >> 8);
    b += char(v & 0xFF);
}

void appendU32(QByteArray &b, quint32 v)
{
    appendU16(b, quint16(v >> 16));
    appendU16(b, quint16(v & 0xFFFF));
}

void writeU32(QByteArray &b, qsizetype at, quint32 v)
{
    QByteArray bytes;
    appendU32(bytes, v);
    b.replace(at, 4, bytes);
}

// Pads with zeros to a multiple of four and adds the big-endian 32-bit words, wrapping modulo
// 2^32. A 6-byte table gets 2 zero bytes.
quint32 tableChecksum(const QByteArray &table)
{
    QByteArray padded = table;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += readU32(padded, i);
    return sum;
}

// Holds a TrueType file's tables keyed by their 4-byte tag. Only parse creates instances, after
// checking the tables and fields that glyphOf, subset and head() read.
class TrueTypeFont
{
public:
    static std::optional<TrueTypeFont> parse(const QByteArray &file)
    {
        TrueTypeFont font;
        const quint32 version = readU32(file, 0);
        if (version != 0x00010000 && version != 0x74727565) // 'true'
            return std::nullopt;
        const int tableCount = readU16(file, 4);
        for (int i = 0; i < tableCount; ++i) {
            // Each table record is 16 bytes after the 12-byte header: tag, checksum, offset and
            // length.
            const qsizetype entry = 12 + 16 * i;
            const quint32 offset = readU32(file, entry + 8);
            const quint32 length = readU32(file, entry + 12);
            if (entry + 16 > file.size() || qsizetype(offset) + qsizetype(length) > file.size())
                return std::nullopt;
            font.m_tables.insert(file.mid(entry, 4), file.mid(offset, length));
        }
        for (const char *tag : {"head", "hhea", "hmtx", "maxp", "cmap", "loca", "glyf"})
            if (!font.m_tables.contains(tag))
                return std::nullopt; // e.g. outlines in CFF, which /FontFile2 cannot carry
        const QByteArray &head = font.m_tables["head"];
        // A loca format value of 1 at head offset 50 means 32-bit offsets; anything else is read
        // as 16-bit offsets stored halved.
        font.m_unitsPerEm = readU16(head, 18);
        font.m_longLoca = readI16(head, 50) == 1;
        font.m_glyphCount = readU16(font.m_tables["maxp"], 4);
        // Only the first m_metricCount glyphs have a full 4-byte horizontal metric entry; subset
        // relies on this.
        font.m_metricCount = readU16(font.m_tables["hhea"], 34);
        if (font.m_unitsPerEm == 0 || font.m_glyphCount == 0 || font.m_metricCount == 0
            || !font.findUnicodeMap())
            return std::nullopt;
        return font;
    }

    // The glyph that the Unicode (Windows) character map gives, 0 if none.
    int glyphOf(char32_t c) const
    {
        // Format 4 covers only the 16-bit range, so higher characters have no glyph.
        if (c > 0xFFFF)
            return 0;
        const QByteArray &cmap = m_tables["cmap"];
        const qsizetype t = m_unicodeMap;
        // The format-4 subtable stores twice the segment count at +6 and the end codes from +14.
        // After a 2-byte pad come the start codes, then the deltas, then the range offsets, each
        // array holding one 16-bit value per segment.
        const int segments = readU16(cmap, t + 6) / 2;
        const qsizetype ends = t + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype rangeOffsets = deltas + 2 * segments;
        for (int i = 0; i < segments; ++i) {
            // Segments are taken in order, and the first whose end code is at or above c is the
            // only one that can hold it. If c is below that segment's start, c is unmapped.
            if (c > readU16(cmap, ends + 2 * i))
                continue;
            const quint16 start = readU16(cmap, starts + 2 * i);
            if (c < start)
                return 0;
            const quint16 delta = readU16(cmap, deltas + 2 * i);
            const quint16 rangeOffset = readU16(cmap, rangeOffsets + 2 * i);
            if (rangeOffset == 0)
                return quint16(c + delta);
            // A non-zero range offset is counted in bytes from the address of that range-offset
            // word itself, and indexes a glyph array by c - start. A zero there still means no
            // glyph.
            const quint16 glyph = readU16(cmap, rangeOffsets + 2 * i + rangeOffset + 2 * (c - start));
            return glyph == 0 ? 0 : quint16(glyph + delta);
        }
        return 0;
    }

    double toThousandths(int fontUnits) const { return fontUnits * 1000.0 / m_unitsPerEm; }
    // Uses find().value() without a check, which relies on parse having rejected fonts with no
    // head table.
    const QByteArray &head() const { return m_tables.find("head").value(); }

    // The PostScript name, reduced to characters that need no escaping in a PDF name.
    QByteArray postScriptName() const
    {
        // A font without a name table yields an empty array here, so count reads as 0 and the
        // fallback name is returned.
        const QByteArray &name = m_tables.value("name");
        const int count = readU16(name, 2);
        const qsizetype strings = readU16(name, 4);
        for (int i = 0; i < count; ++i) {
            const qsizetype record = 6 + 12 * i;
            const int platform = readU16(name, record);
            // Only records with name ID 6 count, from platform 1 (one byte per character) or
            // platform 3 (two bytes per character, of which the loop keeps the second).
            if (readU16(name, record + 6) != 6 || (platform != 1 && platform != 3))
                continue;
            const QByteArray raw = name.mid(strings + readU16(name, record + 10), readU16(name, record + 8));
            QByteArray out;
            for (qsizetype j = platform == 3 ? 1 : 0; j < raw.size(); j += platform == 3 ? 2 : 1) {
                const char c = raw.at(j);
                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                    out += c;
            }
            if (!out.isEmpty())
                return out;
        }
        return "EmbeddedFont";
    }

    // The font file with only the given glyphs' outlines (and the parts of
    // composite glyphs) left; every other glyph keeps its number but is empty
    // and without metrics (the PDF's own widths place the text). Tables that only serve layout and glyph names are left out.
    QByteArray subset(QSet<int> glyphs) const
    {
        // Glyph 0 is always kept, because characters with no mapping resolve to it.
        glyphs.insert(0);
        // Composite glyphs are drawn from others, which must stay as well.
        QList<int> pending(glyphs.begin(), glyphs.end());
        while (!pending.isEmpty()) {
            const QByteArray outline = glyphData(pending.takeLast());
            // A negative contour count in the 10-byte glyph header marks a composite glyph. Its
            // component records follow that header.
            if (outline.size() < 10 || readI16(outline, 0) >= 0)
                continue;
            qsizetype at = 10;
            for (;;) {
                const quint16 flags = readU16(outline, at);
                const int component = readU16(outline, at + 2);
                // Components go back onto pending so that nested composites are expanded too. The
                // contains check stops a glyph from being queued twice.
                if (component < m_glyphCount && !glyphs.contains(component)) {
                    glyphs.insert(component);
                    pending.append(component);
                }
                // Each record has 2 bytes of flags and 2 of glyph index, then arguments of 4 bytes
                // if bit 0x1 is set and 2 otherwise. Bits 0x8, 0x40 and 0x80 add 2, 4 or 8
                // transform bytes, and bit 0x20 says another record follows.
                at += 4 + ((flags & 0x1) ? 4 : 2);
                at += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
                if (!(flags & 0x20) || at >= outline.size())
                    break;
            }
        }

        QByteArray glyf;
        QByteArray loca;
        QByteArray hmtx = m_tables["hmtx"];
        // Every glyph keeps its number. A dropped glyph gets two equal consecutive loca offsets,
        // meaning no outline, and kept outlines are padded to 4 bytes. loca is written with 32-bit
        // offsets and holds glyphCount + 1 entries.
        for (int g = 0; g < m_glyphCount; ++g) {
            appendU32(loca, quint32(glyf.size()));
            if (glyphs.contains(g)) {
                glyf += glyphData(g);
                glyf.append((4 - glyf.size() % 4) % 4, '\0');
            } else if (g < m_metricCount) {
                // Writing 0 to the 4-byte entry zeroes both the advance and the side bearing.
                writeU32(hmtx, 4 * g, 0); // no glyph, no metrics: compresses to almost nothing
            }
        }
        appendU32(loca, quint32(glyf.size()));

        QMap<QByteArray, QByteArray> tables;
        // Only these tables are carried over when present. glyf, loca and hmtx are then replaced
        // with the rebuilt ones.
        for (const char *tag : {"OS/2", "cmap", "cvt ", "fpgm", "head", "hhea", "hmtx", "maxp", "name", "prep"})
            if (m_tables.contains(tag))
                tables.insert(tag, m_tables.value(tag));
        tables["glyf"] = glyf;
        tables["loca"] = loca;
        tables["hmtx"] = hmtx;
        QByteArray &head = tables["head"];
        writeU32(head, 8, 0); // checkSumAdjustment, set below
        // Sets head's loca format field to 1, matching the 32-bit loca written above.
        head[50] = 0;
        head[51] = 1; // long loca offsets
        // Keeps only the first 32 bytes of post and marks it as version 3.
        if (m_tables.contains("post") && m_tables.value("post").size() >= 32) {
            QByteArray post = m_tables.value("post").left(32);
            writeU32(post, 0, 0x00030000); // version 3: no glyph names
            tables.insert("post", post);
        }
        return assemble(tables);
    }

private:
    bool findUnicodeMap()
    {
        const QByteArray &cmap = m_tables["cmap"];
        const int count = readU16(cmap, 2);
        for (int i = 0; i < count; ++i) {
            // Encoding records are 8 bytes each from offset 4: platform, encoding, then subtable
            // offset. The first record with platform 3, encoding 1 and a format-4 subtable whose
            // stated length fits inside cmap is chosen.
            const qsizetype record = 4 + 8 * i;
            const quint32 offset = readU32(cmap, record + 4);
            if (readU16(cmap, record) == 3 && readU16(cmap, record + 2) == 1 && readU16(cmap, offset) == 4
                && qsizetype(offset) + readU16(cmap, offset + 2) <= cmap.size()) {
                m_unicodeMap = offset;
                return true;
            }
        }
        return false;
    }

    QByteArray glyphData(int glyph) const
    {
        const QByteArray &loca = m_tables["loca"];
        auto offsetOf = [&](int g) -> qsizetype {
            // The short format stores offsets halved, hence the doubling. Glyph g spans from its
            // offset to the offset of g + 1.
            return m_longLoca ? qsizetype(readU32(loca, 4 * g)) : 2 * qsizetype(readU16(loca, 2 * g));
        };
        const qsizetype start = offsetOf(glyph);
        const qsizetype end = offsetOf(glyph + 1);
        return end > start ? m_tables["glyf"].mid(start, end - start) : QByteArray();
    }

    static QByteArray assemble(const QMap<QByteArray, QByteArray> &tables)
    {
        // Worked example for the directory header with 11 tables: power becomes 8 and log2 becomes
        // 3, so the fields are 128, 3 and 176 - 128 = 48.
        const int count = int(tables.size());
        int power = 1;
        int log2 = 0;
        while (power * 2 <= count) {
            power *= 2;
            ++log2;
        }
        QByteArray font;
        appendU32(font, 0x00010000);
        appendU16(font, quint16(count));
        appendU16(font, quint16(16 * power));
        appendU16(font, quint16(log2));
        appendU16(font, quint16(16 * count - 16 * power));
        QByteArray body;
        qsizetype headAt = -1;
        const qsizetype bodyStart = 12 + 16 * count;
        // QMap iterates tags in ascending byte order, so the table directory comes out sorted.
        // Each offset is the body's length so far, counted after the 12 + 16 × count header bytes.
        for (auto it = tables.begin(); it != tables.end(); ++it) {
            if (it.key() == "head")
                headAt = bodyStart + body.size();
            font += it.key();
            appendU32(font, tableChecksum(it.value()));
            appendU32(font, quint32(bodyStart + body.size()));
            appendU32(font, quint32(it.value().size()));
            body += it.value();
            body.append((4 - body.size() % 4) % 4, '\0');
        }
        font += body;
        // The whole font is summed while head's adjustment field is still zero, and the difference
        // from the constant is stored in that field.
        writeU32(font, headAt + 8, 0xB1B0AFBA - tableChecksum(font));
        return font;
    }

    QMap<QByteArray, QByteArray> m_tables;
    int m_unitsPerEm = 0;
    bool m_longLoca = false;
    int m_glyphCount = 0;
    int m_metricCount = 0;
    qsizetype m_unicodeMap = 0;
};

// A PDF subset's name starts with six capital letters that tell subsets apart.
QByteArray subsetTag(const QSet<int> &glyphs)
{
    QList<int> sorted(glyphs.begin(), glyphs.end());
    std::sort(sorted.begin(), sorted.end());
    quint32 hash = 2166136261u; // FNV-1a: the same glyphs always give the same tag
    for (int g : sorted) {
        hash = (hash ^ quint32(g & 0xFF)) * 16777619u;
        hash = (hash ^ quint32(g >> 8)) * 16777619u;
    }
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// The objects of an embedded font: its font dictionary (referring to the next
// two object numbers), descriptor and font file. Helvetica's widths keep the
// text where it would be; its ascent and descent keep text boxes as tall.
std::optional<QList<QByteArray>> embeddedFontObjects(const QByteArray &file, const QList<FixturePage> &pages,
                                                     int descriptorNumber)
{
    const std::optional<TrueTypeFont> font = TrueTypeFont::parse(file);
    if (!font)
        return std::nullopt;
    constexpr int kFirstCode = 32;
    constexpr int kLastCode = 255;
    QSet<int> glyphs;
    // Collects glyphs from every text on every page, mapping characters through the same WinAnsi
    // bytes the content writes. Unmapped characters add glyph 0.
    for (const FixturePage &page : pages)
        for (const PlacedText &t : page.texts)
            for (QChar qc : t.text)
                glyphs.insert(font->glyphOf(winAnsiUnicode(codeOf(qc))));

    QByteArray widths;
    for (int code = kFirstCode; code <= kLastCode; ++code)
        widths += (widths.isEmpty() ? "" : " ") + QByteArray::number(kHelveticaWidths[code - 32]);
    const QByteArray name = subsetTag(glyphs) + '+' + font->postScriptName();
    const QByteArray &head = font->head();
    QByteArray box;
    // Reads the four bounding-box values from head and converts them to thousandths of an em. For
    // example, -1000 units in a 2048-unit em becomes -488.28, rounded to -488.
    for (int at : {36, 38, 40, 42})
        box += (box.isEmpty() ? "" : " ") + QByteArray::number(std::lround(font->toThousandths(readI16(head, at))));
    const QByteArray subset = font->subset(glyphs);
    const QByteArray compressed = qCompress(subset, 9).mid(4); // drop Qt's length prefix: a zlib stream remains

    QList<QByteArray> objects;
    objects.append("<< /Type /Font /Subtype /TrueType /BaseFont /" + name + " /FirstChar "
                   + QByteArray::number(kFirstCode) + " /LastChar " + QByteArray::number(kLastCode) + " /Widths ["
                   + widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " + QByteArray::number(descriptorNumber)
                   + " 0 R >>");
    objects.append("<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [" + box
                   + "] /ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /XHeight 523 /StemV 88 /FontFile2 "
                   + QByteArray::number(descriptorNumber + 1) + " 0 R >>");
    // /Length1 carries the uncompressed subset size, and /Length the compressed size.
    objects.append("<< /Length " + QByteArray::number(compressed.size()) + " /Length1 "
                   + QByteArray::number(subset.size()) + " /Filter /FlateDecode >>\nstream\n" + compressed
                   + "\nendstream");
    return objects;
}

} // namespace

QString helveticaCompatibleFontPath()
{
    // Returns the first of these paths that exists, or an empty string when neither is installed.
    for (const char *path : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
        if (QFile::exists(QLatin1String(path)))
            return QLatin1String(path);
    }
    return {};
}

double helveticaWidth(const QString &text, double size)
{
    double units = 0;
    for (QChar qc : text) {
        const ushort u = qc.unicode();
        // Codes outside 32-255 count as 556, so two such characters at size 10 measure 1112 × 10 /
        // 1000 = 11.12.
        units += (u >= 32 && u <= 255) ? kHelveticaWidths[u - 32] : 556;
    }
    return units * size / 1000.0;
}

QByteArray buildPdf(const QList<FixturePage> &pages, const PdfOptions &options)
{
    // Object numbers follow from the page count. With 2 pages, the pages are objects 4 and 6 and
    // their contents 5 and 7; an embedded font's descriptor is object 8 and its file object 9.
    QList<QByteArray> objects; // object n is objects[n - 1]
    const int pageCount = int(pages.size());
    // 1: catalog, 2: page tree, 3: font, then per page: page, content; then
    // the descriptor and file of an embedded font.
    QList<QByteArray> fontObjects{"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
    if (!options.embeddedTrueType.isEmpty()) {
        const auto embedded = embeddedFontObjects(options.embeddedTrueType, pages, 4 + 2 * pageCount);
        // A font file that does not parse makes the whole build return an empty array.
        if (!embedded)
            return {};
        fontObjects = *embedded;
    }
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    objects.append("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pageCount) + " >>");
    // The font dictionary is always object 3, which every page's /F1 refers to. Its descriptor and
    // file are appended after the pages; for plain Helvetica, mid(1) appends nothing.
    objects.append(fontObjects.first());
    for (int i = 0; i < pageCount; ++i) {
        const FixturePage &p = pages.at(i);
        QByteArray content;
        for (const PlacedText &t : p.texts) {
            // Each text sets its own font size and an absolute text matrix at (x, y), so texts do
            // not affect one another.
            content += "BT /F1 " + num(t.size) + " Tf 1 0 0 1 " + num(t.x) + " " + num(t.y) + " Tm "
                + latin1Literal(t.text) + " Tj ET\n";
        }
        const QRectF &b = p.mediaBox;
        // The box is written as left, top, left + width, top + height, with top taken as the lower
        // y. The rect (0, 0, 612, 792) gives [0 0 612 792].
        QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [" + num(b.left()) + " " + num(b.top()) + " "
            + num(b.left() + b.width()) + " " + num(b.top() + b.height()) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents "
            + QByteArray::number(5 + 2 * i) + " 0 R";
        if (p.rotate != 0)
            page += " /Rotate " + QByteArray::number(p.rotate);
        page += " >>";
        objects.append(page);
        // Every content line already ends with a newline, so endstream follows directly and the
        // length counts exactly the content bytes.
        objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    objects.append(fontObjects.mid(1));

    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (int n = 0; n < objects.size(); ++n) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(n + 1) + " 0 obj\n" + objects.at(n) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free head. The offsets recorded before each object then become one line each,
    // padded to ten digits.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype off : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(off));
        pdf += line;
    }
    // /Size counts object 0 as well, hence objects + 1.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Uses the same layout as buildPdf, but without the binary comment line. A positive trailerSize
// replaces the computed /Size, so a trailer can state a different size.
QByteArray buildRawPdf(const QList<QByteArray> &objects, int trailerSize)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int n = 0; n < objects.size(); ++n) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(n + 1) + " 0 obj\n" + objects.at(n) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype off : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(off));
        pdf += line;
    }
    const qsizetype size = trailerSize > 0 ? trailerSize : objects.size() + 1;
    pdf += "trailer\n<< /Size " + QByteArray::number(size) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The newline written before endstream is not included in /Length.
QByteArray streamObject(const QByteArray &dictionaryEntries, const QByteArray &content)
{
    return "<< " + dictionaryEntries + " /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
        + "\nendstream";
}

// Forms are objects 6 onward, one per level, and each non-innermost form draws the next level
// (object 7 + level) fanout times. The page draws object 6 once, so the innermost text is drawn
// fanout^(levels - 1) times: levels 3 and fanout 10 give 100.
QByteArray formBombPdf(int levels, int fanout)
{
    // 1 catalog, 2 page tree, 3 font, 4 page, 5 page content, 6... the forms.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /X 6 0 R >> >> "
        "/Contents 5 0 R >>",
        streamObject({}, "/X Do"),
    };
    for (int level = 0; level < levels; ++level) {
        const bool innermost = level == levels - 1;
        QByteArray content;
        QByteArray resources;
        if (innermost) {
            content = "BT /F1 10 Tf 72 700 Td (Deep) Tj 0 -12 Td (Form) Tj ET";
            resources = "/Resources << /Font << /F1 3 0 R >> >>";
        } else {
            for (int i = 0; i < fanout; ++i)
                content += "/X Do ";
            resources = "/Resources << /XObject << /X " + QByteArray::number(7 + level) + " 0 R >> >>";
        }
        objects.append(streamObject("/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + resources, content));
    }
    return buildRawPdf(objects);
}

// The tree lists one kid but claims listedPages pages, and the trailer's /Size is listedPages + 1
// while only five objects exist.
QByteArray overstatedPageTreePdf(int listedPages)
{
    const QByteArray content = "BT /F1 10 Tf 72 700 Td (Only page) Tj ET";
    return buildRawPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [4 0 R] /Count " + QByteArray::number(listedPages) + " >>",
                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                        "/Contents 5 0 R >>",
                        streamObject({}, content)},
                       listedPages + 1);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString passwordAsKeyed(const QString &password)
{
    QString keyed = password;
    // Removes characters from the end until the UTF-8 form is at most 127 bytes. A trailing low
    // surrogate is removed together with its high surrogate.
    while (keyed.toUtf8().size() > 127)
        keyed.chop(keyed.back().isLowSurrogate() ? 2 : 1);
    return keyed;
}

QByteArray encryptWithQpdf(const QByteArray &pdf, const QString &userPassword,
                           const QString &ownerPassword, const QString &workDir)
{
    // Returns an empty array when qpdf is not found or the input cannot be written. It also
    // returns empty when qpdf runs longer than 60 seconds, exits abnormally or with a non-zero
    // code, or when its output cannot be read.
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return {};
    // The file names are fixed, so each call overwrites the files of the previous call in the same
    // workDir.
    const QString in = QDir(workDir).filePath(QStringLiteral("plain-for-qpdf.pdf"));
    const QString out = QDir(workDir).filePath(QStringLiteral("encrypted-by-qpdf.pdf"));
    if (!writeFile(in, pdf))
        return {};
    QProcess p;
    // The 256 argument is qpdf's key length; the -- ends the encryption options before the input
    // and output paths.
    p.start(qpdf, {QStringLiteral("--encrypt"), userPassword, ownerPassword, QStringLiteral("256"),
                   QStringLiteral("--"), in, out});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace tf::fixture
