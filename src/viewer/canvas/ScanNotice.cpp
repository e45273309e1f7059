/*
 * Shows a band with an icon, a message, a progress bar, an action button and a cancel link, all
 * driven by the PageRecognition it is given. The constructor builds the row and wires the two
 * buttons straight to readShownPage and cancelRead. The recogniser's noticeChanged signal runs
 * showNotice. showNotice reads notice(), percent(), error() and isReading() and rebuilds every
 * text and visibility from them, so the widget keeps no state of its own. The whole band is hidden
 * while the notice is None.
 */
#include "viewer/canvas/ScanNotice.h"

#include "ui/DialogParts.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"
#include "viewer/canvas/PageRecognition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tf {

ScanNotice::ScanNotice(PageRecognition &recognition, QWidget *parent)
    : QFrame(parent)
    , m_recognition(recognition)
{
    setObjectName(QStringLiteral("scan-notice"));
    setAccessibleName(trKey("ocr_notice_name", QStringLiteral("Scanned page")));
    // The selectors match the object name set just above, so these colours apply only to this
    // frame and the labels inside it.
    setStyleSheet(QStringLiteral("#scan-notice { background: %1; border-bottom: 1px solid %2; }"
                                 "#scan-notice QLabel { color: %3; }")
                      .arg(theme::brandSoft.name(), theme::border.name(), theme::text.name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    m_badge = new dialogparts::IconBadge(QStringLiteral("scan-text"), theme::brand, theme::panel, 28, this);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("scan-notice-message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 gives the message all spare width; the badge, bar and buttons keep their natural
    // sizes.
    row->addWidget(m_message, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("scan-notice-progress"));
    // 0..100 matches percent(), which the Reading message also prints as a percentage.
    m_progress->setRange(0, 100);
    m_progress->setFixedWidth(140);
    m_progress->setTextVisible(false);
    row->addWidget(m_progress, 0, Qt::AlignVCenter);
    // Both buttons start without text; showNotice sets their texts and decides whether they are
    // shown.
    m_action = dialogparts::primaryButton(QString(), this);
    m_action->setObjectName(QStringLiteral("scan-notice-read"));
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    m_cancel = dialogparts::linkButton(QString(), this);
    m_cancel->setObjectName(QStringLiteral("scan-notice-cancel"));
    row->addWidget(m_cancel, 0, Qt::AlignVCenter);

    connect(m_action, &QPushButton::clicked, &m_recognition, &PageRecognition::readShownPage);
    connect(m_cancel, &QPushButton::clicked, &m_recognition, &PageRecognition::cancelRead);
    connect(&m_recognition, &PageRecognition::noticeChanged, this, &ScanNotice::showNotice);
    // Every text comes from trKey inside showNotice, so running it again here rebuilds all labels
    // from the Localizer.
    Localizer::instance().bind(this, [this] { showNotice(); });
}

void ScanNotice::showNotice()
{
    using Notice = PageRecognition::Notice;
    const Notice notice = m_recognition.notice();
    // Visibility is set before the switch, so the None case can return early: its labels keep
    // stale texts but are hidden.
    setVisible(notice != Notice::None);
    const QString noText = trKey("ocr_no_text", QStringLiteral("This page has no text layer; it looks like a scanned image."));
    QString message;
    QString action;
    switch (notice) {
    case Notice::None:
        return;
    case Notice::Off:
        // Off offers no button, because action stays empty.
        message = noText + u' '
            + trKey("ocr_off", QStringLiteral("Text recognition (OCR) is turned off in Settings."));
        break;
    case Notice::Offer:
        message = noText;
        action = trKey("ocr_read_page", QStringLiteral("Read this page with OCR"));
        break;
    case Notice::Reading:
        message = trKey("ocr_reading", QStringLiteral("Reading this page with OCR… %1%"))
                      .arg(m_recognition.percent());
        break;
    // Failed reuses the read action, so Try Again calls readShownPage exactly as the Offer button
    // does.
    case Notice::Failed:
        message = trKey("ocr_failed", QStringLiteral("This page could not be read: %1"))
                      .arg(m_recognition.error());
        action = trKey("ocr_try_again", QStringLiteral("Try Again"));
        break;
    case Notice::Empty:
        message = trKey("ocr_empty", QStringLiteral("No words were found in this page's image."));
        break;
    }
    m_message->setText(message);
    m_message->setAccessibleName(message);
    // Only Offer and Failed set an action, so the button appears just for those two notices.
    m_action->setVisible(!action.isEmpty());
    m_action->setText(action);
    m_action->setAccessibleName(action);
    const bool reading = notice == Notice::Reading;
    m_progress->setVisible(reading);
    // The value is set even while the bar is hidden, so it is already current when Reading shows
    // it.
    m_progress->setValue(m_recognition.percent());
    m_progress->setAccessibleName(trKey("ocr_progress", QStringLiteral("Recognition progress")));
    // Only a read this window started can be stopped here; an extraction
    // has its own way out.
    m_cancel->setVisible(reading && m_recognition.isReading());
    m_cancel->setText(trKey("ocr_cancel", QStringLiteral("Cancel")));
    m_cancel->setAccessibleName(m_cancel->text());
}

} // namespace tf
