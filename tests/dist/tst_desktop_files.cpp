// The files a desktop installation carries agree with the program: the entry
// and the metainfo are named after the id the program gives its windows, the
// entry opens PDF files, and the icons built into the program are renderings
// of the SVG drawing that the icon theme gets.

#include "shell/AppIdentity.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using namespace tf;

namespace {

// TALLYFOLD_SOURCE_DIR is a string literal that the compiler joins to the literal after it, so the
// tests read the files checked in under dist/linux rather than any installed copy.
QString distFile(const QString &name)
{
    return QStringLiteral(TALLYFOLD_SOURCE_DIR "/dist/linux/") + name;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Starts at 0, so two equal images give 0. The loops walk only a's width and height and read
    // the same pixels of b, which is why the caller compares the sizes first.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Worked case: the pixels (255,0,0,255) and (253,1,0,255) differ by 2 in red and 1 in
            // green, so the result is 2, which the icon test still accepts.
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The keys of the [Desktop Entry] group, as written.
QHash<QString, QString> desktopEntry(const QString &path)
{
    // If the file cannot be opened the hash stays empty, so every later QCOMPARE fails and shows
    // an empty value instead of the test crashing.
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // inGroup is on only while the last header read is exactly "[Desktop Entry]", so keys from
        // later groups, such as a second Exec, never overwrite it. The key is the text before the
        // first '=' and the value is everything after it, so "Exec=tallyfold %F" gives Exec →
        // "tallyfold %F". Lines starting with '#' are skipped.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void theDesktopEntry()
    {
        // The name comes from desktopId, so renaming the file without changing the id makes
        // QVERIFY2 fail and print the path it looked for.
        const QString path = distFile(QString::fromLatin1(AppIdentity::desktopId) + QStringLiteral(".desktop"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QHash<QString, QString> entry = desktopEntry(path);
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("tallyfold %F"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QString::fromLatin1(AppIdentity::desktopId));
        // The trailing semicolon is compared as written, so "application/pdf" without it fails.
        QCOMPARE(entry.value(QStringLiteral("MimeType")), QStringLiteral("application/pdf;"));
        QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Office;Finance;"));
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QString::fromLatin1(AppIdentity::productName));
        QVERIFY(!entry.value(QStringLiteral("GenericName")).isEmpty());
        QVERIFY(!entry.value(QStringLiteral("Comment")).isEmpty());
    }

    void theMetainfo()
    {
        const QString id = QString::fromLatin1(AppIdentity::desktopId);
        QFile file(distFile(id + QStringLiteral(".metainfo.xml")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        QString componentId;
        QString launchable;
        QStringList binaries;
        QStringList releases;
        // Only start elements are handled. readElementText reads up to the matching end tag, and a
        // later id or launchable element replaces the earlier value, so the last one in the file
        // is the one checked.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("id"))
                componentId = xml.readElementText();
            else if (xml.name() == QLatin1String("launchable"))
                launchable = xml.readElementText();
            else if (xml.name() == QLatin1String("binary"))
                binaries.append(xml.readElementText());
            else if (xml.name() == QLatin1String("release"))
                releases.append(xml.attributes().value(QLatin1String("version")).toString());
        }
        // A malformed file stops the loop with an error. This is checked before the comparisons so
        // the parser's message is printed, not an empty id.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(componentId, id);
        QCOMPARE(launchable, id + QStringLiteral(".desktop"));
        // The list keeps the order of the file, and QStringList equality depends on that order.
        QCOMPARE(binaries, QStringList({"tallyfold", "tallyfold-cli"}));
        QVERIFY(!releases.isEmpty());
        QCOMPARE(releases.first(), QString::fromLatin1(AppIdentity::version)); // the newest comes first
    }

    void theBuiltInIconsComeFromTheDrawing_data()
    {
        // One row per entry of iconSizes, named by the size, for example "48".
        QTest::addColumn<int>("size");
        for (int size : AppIdentity::iconSizes)
            QTest::addRow("%d", size) << size;
    }

    void theBuiltInIconsComeFromTheDrawing()
    {
        QFETCH(int, size);
        QSvgRenderer drawing(QStringLiteral(TALLYFOLD_SOURCE_DIR "/src/shell/resources/icons/tallyfold.svg"));
        QVERIFY(drawing.isValid());
        // The transparent fill leaves alpha 0 wherever the drawing paints nothing. The
        // premultiplied format is also the one the built-in icon is converted to.
        QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(0, 0, size, size));
        painter.end();

        // If the resource is missing, the QImage is null, so the size comparison fails first.
        // Without that check, largestDifference would loop over zero pixels and pass.
        const QImage builtIn = QImage(AppIdentity::iconResourcePath(size)).convertToFormat(rendered.format());
        QCOMPARE(builtIn.size(), rendered.size());
        // Equal but for rounding: a changed drawing needs make-icons run again.
        QVERIFY2(largestDifference(builtIn, rendered) <= 2,
                 "the icons in src/shell/resources/icons are out of date: run make-icons");
    }
};

// QTEST_MAIN, unlike the GUI-less main used by the document tests, creates a GUI application
// object to host the painting and SVG rendering.
QTEST_MAIN(TestDesktopFiles)
#include "tst_desktop_files.moc"
