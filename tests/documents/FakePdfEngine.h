#pragma once

// A PDF engine for the document tests: a "file" is a short text naming its
// label, page count, password and failure, so tests need no real PDFs; opens
// of a label can be held back and released in any order.

#include "PdfFixture.h"
#include "pdf/PdfEngine.h"
#include "host/FileTypes.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>

#include <atomic>
#include <memory>

namespace tf::testing {

// The bytes of a fake file. A password makes it encrypted; a failure message
// makes every open fail with it.
inline QByteArray fakePdf(const QString &label, int pages = 2, const QString &password = {},
                          const QString &failure = {})
{
    return QStringList{QStringLiteral("fake"), label, QString::number(pages), password, failure}
        .join(QLatin1Char('|'))
        .toUtf8();
}

class FakePdfDocument : public PdfDocument
{
public:
    FakePdfDocument(QString label, int pages)
        : m_label(std::move(label))
        , m_pages(pages)
    {
    }
    QString label() const { return m_label; }
    int pageCount() const override { return m_pages; }
    Viewport viewport(int, double scale) const override
    {
        return Viewport::forPage(QRectF(0, 0, 600, 800), 0, scale);
    }
    PageText pageText(int pageNumber) const override
    {
        PageText text;
        text.viewport = viewport(pageNumber, 1.0);
        TextRun run;
        run.str = m_label;
        run.transform = {10, 0, 0, 10, 72, 700};
        run.width = 40;
        run.height = 10;
        text.runs.append(run);
        return text;
    }
    QImage render(int, double scale, const std::atomic_bool *, double) const override
    {
        QImage image(int(600 * scale), int(800 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

private:
    QString m_label;
    int m_pages;
};

class FakePdfEngine : public PdfEngine
{
public:
    OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const override
    {
        const QStringList parts = QString::fromUtf8(bytes).split(QLatin1Char('|'));
        OpenResult result;
        if (parts.size() != 5 || parts.at(0) != QLatin1String("fake")) {
            result.message = QStringLiteral("not a PDF");
            return result;
        }
        const QString label = parts.at(1);
        std::shared_ptr<QSemaphore> gate;
        {
            QMutexLocker lock(&m_mutex);
            gate = m_gates.value(label);
        }
        if (gate)
            gate->acquire();
        ++m_opens;
        if (!parts.at(4).isEmpty()) {
            result.message = parts.at(4);
            return result;
        }
        const QString filePassword = parts.at(3);
        if (!filePassword.isEmpty() && !password) {
            result.status = OpenStatus::PasswordRequired;
            return result;
        }
        if (!filePassword.isEmpty() && *password != filePassword) {
            result.status = OpenStatus::WrongPassword;
            return result;
        }
        result.status = OpenStatus::Opened;
        result.document = std::make_shared<FakePdfDocument>(label, parts.at(2).toInt());
        return result;
    }

    // Opens of the label wait from now on, each for one release().
    void hold(const QString &label)
    {
        QMutexLocker lock(&m_mutex);
        m_gates.insert(label, std::make_shared<QSemaphore>());
    }
    void release(const QString &label)
    {
        QMutexLocker lock(&m_mutex);
        if (const auto gate = m_gates.value(label))
            gate->release();
    }
    // Lets every waiting and future open through (tests end with it, so no
    // worker is left waiting).
    void releaseAll()
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &gate : std::as_const(m_gates))
            gate->release(1000);
        m_gates.clear();
    }
    int opens() const { return m_opens; }

private:
    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<QSemaphore>> m_gates;
    mutable std::atomic_int m_opens{0};
};

// A real PDF of the given pages, each starting with the word.
inline QByteArray statementPdf(const QString &firstWord, int pages = 2)
{
    QList<fixture::FixturePage> list;
    for (int p = 0; p < pages; ++p) {
        fixture::FixturePage page;
        page.texts = {{72, 700, 12, QStringLiteral("%1 page %2").arg(firstWord).arg(p + 1)}};
        list.append(page);
    }
    return fixture::buildPdf(list);
}

// A file as the Open dialog hands it over.
inline PickedFile picked(const QString &name, const QByteArray &bytes)
{
    return {name, mimeTypeForFileName(name), bytes};
}

inline QString activeLabel(const std::shared_ptr<const PageSource> &document)
{
    const auto *fake = dynamic_cast<const FakePdfDocument *>(document.get());
    return fake ? fake->label() : QString();
}

} // namespace tf::testing
