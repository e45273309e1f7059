#include "PdfFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace tf::fixture {

namespace {

// Helvetica advance widths (1/1000 em) for the codes 32-126.
const int kHelveticaWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};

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

QByteArray num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    QByteArray s(buf);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s;
}

} // namespace

double helveticaWidth(const QString &text, double size)
{
    double units = 0;
    for (QChar qc : text) {
        const ushort u = qc.unicode();
        units += (u >= 32 && u <= 126) ? kHelveticaWidths[u - 32] : 556;
    }
    return units * size / 1000.0;
}

QByteArray buildPdf(const QList<FixturePage> &pages)
{
    QList<QByteArray> objects; // object n is objects[n - 1]
    const int pageCount = int(pages.size());
    // 1: catalog, 2: page tree, 3: font, then per page: page, content.
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    objects.append("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pageCount) + " >>");
    objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (int i = 0; i < pageCount; ++i) {
        const FixturePage &p = pages.at(i);
        QByteArray content;
        for (const PlacedText &t : p.texts) {
            content += "BT /F1 " + num(t.size) + " Tf 1 0 0 1 " + num(t.x) + " " + num(t.y) + " Tm "
                + latin1Literal(t.text) + " Tj ET\n";
        }
        const QRectF &b = p.mediaBox;
        QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [" + num(b.left()) + " " + num(b.top()) + " "
            + num(b.left() + b.width()) + " " + num(b.top() + b.height()) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents "
            + QByteArray::number(5 + 2 * i) + " 0 R";
        if (p.rotate != 0)
            page += " /Rotate " + QByteArray::number(p.rotate);
        page += " >>";
        objects.append(page);
        objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    }

    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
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
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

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

QByteArray streamObject(const QByteArray &dictionaryEntries, const QByteArray &content)
{
    return "<< " + dictionaryEntries + " /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
        + "\nendstream";
}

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
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString passwordAsKeyed(const QString &password)
{
    QString keyed = password;
    while (keyed.toUtf8().size() > 127)
        keyed.chop(keyed.back().isLowSurrogate() ? 2 : 1);
    return keyed;
}

QByteArray encryptWithQpdf(const QByteArray &pdf, const QString &userPassword,
                           const QString &ownerPassword, const QString &workDir)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return {};
    const QString in = QDir(workDir).filePath(QStringLiteral("plain-for-qpdf.pdf"));
    const QString out = QDir(workDir).filePath(QStringLiteral("encrypted-by-qpdf.pdf"));
    if (!writeFile(in, pdf))
        return {};
    QProcess p;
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
