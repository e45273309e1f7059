#pragma once

#include "core/AppState.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace tf {

// The window's header: brand and documents subtitle, the Auto Snap and Show
// Text Bounds switches, shortcuts and settings buttons, the page-mode switch,
// Upload PDF and Extract Data. It shows state and reports clicks.
class HeaderBar : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderBar(QWidget *parent = nullptr);

    // The documents line beside the product name; the chevron hints at the drawer.
    void setSubtitle(const QString &text, bool withChevron);
    void setPageMode(PageMode mode);
    // Busy: a spinning loader and "Processing...", the button disabled; for
    // long runs the pages done so far follow.
    void setExtracting(bool busy);
    void setExtractionProgress(int pagesDone, int pageCount);
    bool isAutoSnapOn() const;

signals:
    void brandClicked();
    void autoSnapToggled(bool on);
    void textBoundsToggled(bool on);
    void shortcutsClicked();
    void settingsClicked();
    void pageModeChosen(tf::PageMode mode);
    void uploadClicked();
    void extractClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relabel();
    void updateBoundsLabel();
    void updateExtractButton();
    void keepExtractWidth();

    QToolButton *m_brand = nullptr;
    QLabel *m_subtitle = nullptr;
    QCheckBox *m_autoSnap = nullptr;
    QCheckBox *m_textBounds = nullptr;
    QPushButton *m_modeAll = nullptr;
    QPushButton *m_modeCurrent = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_extract = nullptr;
    QVariantAnimation *m_spinner = nullptr;
    bool m_busy = false;
    bool m_subtitleOpensDocuments = false;
    int m_pagesDone = 0;
    int m_pageCount = 0;
};

} // namespace tf
