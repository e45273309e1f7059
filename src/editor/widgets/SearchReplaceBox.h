#pragma once

#include "editor/grid/TextSearch.h"

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

// The extract toolbar's search-and-replace box: the grid's own search field,
// the match options and count, a thin divider, the replace field and its
// buttons. It is active while the search field holds text or any of its
// controls has the focus; an active box shows the replace part and a blue
// outline. Enter in the replace field asks to replace every match.
class SearchReplaceBox : public QFrame
{
    Q_OBJECT
public:
    // Takes the search field over from the grid's toolbar.
    SearchReplaceBox(QLineEdit *searchField, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QLineEdit *replaceField() const { return m_replace; }
    QToolButton *matchCaseButton() const { return m_matchCase; }
    QToolButton *wholeWordButton() const { return m_wholeWord; }
    QToolButton *replaceNextButton() const { return m_replaceNext; }
    QToolButton *replaceAllButton() const { return m_replaceAll; }
    QLabel *matchCountLabel() const { return m_count; }
    SearchOptions options() const;
    // The number of matches of the search text; shown while there is one.
    void setMatchCount(int count);
    bool isActive() const { return m_active; }
    // Search focuses and selects the search text; replace shows and focuses
    // the replace field.
    void focusSearch();
    void focusReplace();
    // After a replace that matched: the outline turns green for a moment.
    void flashSuccess();
    bool isFlashing() const { return m_flashing; }

    static constexpr int kBlurCheckMs = 200;
    static constexpr int kFlashMs = 500;

signals:
    void replaceRequested();
    void replaceNextRequested();
    void optionsChanged(tf::SearchOptions options);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeButton(const QString &objectName, const char *key, const QString &english, bool checkable);
    void evaluate();
    void applyLook();
    void relabelCount();

    QLineEdit *m_search;
    QLineEdit *m_replace;
    QWidget *m_divider;
    QToolButton *m_matchCase = nullptr;
    QToolButton *m_wholeWord = nullptr;
    QToolButton *m_replaceNext = nullptr;
    QToolButton *m_replaceAll = nullptr;
    QLabel *m_count = nullptr;
    QTimer *m_blurTimer;
    QTimer *m_flashTimer;
    int m_matchCount = -1;
    bool m_active = false;
    bool m_flashing = false;
};

} // namespace tf
