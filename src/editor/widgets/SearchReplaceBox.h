#pragma once

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QTimer;
QT_END_NAMESPACE

namespace tf {

// The extract toolbar's search-and-replace box: the grid's own search field,
// a thin divider and the replace field. It is active while the search field
// holds text or either field has the focus; an active box shows the replace
// field and a blue outline. Enter in the replace field asks for the replace.
class SearchReplaceBox : public QFrame
{
    Q_OBJECT
public:
    // Takes the search field over from the grid's toolbar.
    SearchReplaceBox(QLineEdit *searchField, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QLineEdit *replaceField() const { return m_replace; }
    bool isActive() const { return m_active; }
    // After a replace that matched: the outline turns green for a moment.
    void flashSuccess();
    bool isFlashing() const { return m_flashing; }

    static constexpr int kBlurCheckMs = 200;
    static constexpr int kFlashMs = 500;

signals:
    void replaceRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void evaluate();
    void applyLook();

    QLineEdit *m_search;
    QLineEdit *m_replace;
    QWidget *m_divider;
    QTimer *m_blurTimer;
    QTimer *m_flashTimer;
    bool m_active = false;
    bool m_flashing = false;
};

} // namespace tf
