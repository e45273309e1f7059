/*
 * Builds the centred large-document warning card. Its visibility only follows DocumentManager's
 * largeDocNoticeVisible flag and its change signal. Both the "I Understand" button and an overlay
 * dismissal call closeLargePdfModal; the manager then reports the change, and the notice closes in
 * response.
 */
#include "LargeDocumentNotice.h"

#include "ui/DialogParts.h"
#include "documents/DocumentManager.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tf {

LargeDocumentNotice::LargeDocumentNotice(QWidget *host, DocumentManager &manager)
    : ModalOverlay(host, Placement::Center)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("large-pdf-modal"));
    setCardWidth(420);

    QWidget *c = card();
    Localizer &localizer = Localizer::instance();
    // The card uses the shared dialog parts, so its badge, title, body and button are laid out
    // like the other centred prompts.
    auto *layout = dialogparts::cardLayout(c);
    layout->addWidget(dialogparts::iconBadge(QStringLiteral("triangle-alert"), QColor(0xd9, 0x77, 0x06),
                                             QColor(0xff, 0xfb, 0xeb), c),
                      0, Qt::AlignHCenter);
    layout->addSpacing(16);
    QLabel *title = dialogparts::title(QStringLiteral("Large Document Detected"), c);
    localizer.bindText(title, "warn_large_title");
    layout->addWidget(title);
    layout->addSpacing(8);
    QLabel *text = dialogparts::bodyText(
        QStringLiteral("This PDF has more than 70 pages. Processing everything at once might affect performance. "
                       "We recommend extracting data in batches for a smoother experience."),
        c);
    localizer.bindText(text, "warn_large_desc");
    layout->addWidget(text);
    layout->addSpacing(22);
    m_understood = dialogparts::primaryButton(QStringLiteral("I Understand"), c);
    localizer.bindText(m_understood, "btn_understood");
    layout->addWidget(m_understood);
    // Focus lands on the only button when the notice opens.
    setInitialFocus(m_understood);

    // Neither route calls close() directly; closing waits for the manager's signal, so its flag
    // and the card cannot disagree.
    connect(m_understood, &QPushButton::clicked, &m_manager, &DocumentManager::closeLargePdfModal);
    connect(this, &ModalOverlay::dismissed, &m_manager, &DocumentManager::closeLargePdfModal);
    connect(&m_manager, &DocumentManager::largeDocNoticeVisibleChanged, this, [this](bool visible) {
        if (visible)
            open();
        else
            close();
    });
    // Shows the notice at once if the manager already wants it, since the signal only reports
    // changes.
    if (m_manager.largeDocNoticeVisible())
        open();
}

LargeDocumentNotice::~LargeDocumentNotice() = default;

} // namespace tf
