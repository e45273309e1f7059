#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace tf {

class DocumentManager;

// The once-per-run notice about documents of more than 70 pages
// (`large-pdf-modal`), shown while the manager says so. "I Understand",
// Escape and a press beside the card close it.
class LargeDocumentNotice : public ModalOverlay
{
    Q_OBJECT
public:
    LargeDocumentNotice(QWidget *host, DocumentManager &manager);
    ~LargeDocumentNotice() override;

    QPushButton *understoodButton() const { return m_understood; }

private:
    DocumentManager &m_manager;
    QPushButton *m_understood;
};

} // namespace tf
