#pragma once

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLabel;
class QProgressBar;
class QPushButton;
QT_END_NAMESPACE

namespace tf {

class PageRecognition;

namespace dialogparts {
class IconBadge;
}

// The band above the page that speaks of a page without a text layer: what
// recognition can do for it, its progress while it reads, and why a read
// failed. It shows what the recogniser reports and forwards the buttons.
class ScanNotice : public QFrame
{
    Q_OBJECT
public:
    ScanNotice(PageRecognition &recognition, QWidget *parent = nullptr);

private:
    void showNotice();

    PageRecognition &m_recognition;
    dialogparts::IconBadge *m_badge;
    QLabel *m_message;
    QProgressBar *m_progress;
    QPushButton *m_action;
    QPushButton *m_cancel;
};

} // namespace tf
