#pragma once

#include "documents/DocumentList.h"

#include <QAbstractButton>

QT_BEGIN_NAMESPACE
class QLabel;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class ElidedLabel;

// One document in the drawer: its icon, its name (elided when too long), its
// status line, and a bin button on the right. A press on the bin is the bin's
// own and never a press on the entry.
class DocumentEntryButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DocumentEntryButton(QWidget *parent = nullptr);
    ~DocumentEntryButton() override;

    void setRow(const DocumentRow &row);
    const DocumentRow &row() const { return m_row; }
    QToolButton *binButton() const { return m_bin; }

    QSize sizeHint() const override;

signals:
    void removeRequested(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void nameBin();
    DocumentRow m_row;
    QLabel *m_icon;
    ElidedLabel *m_name;
    QLabel *m_statusIcon;
    QLabel *m_status;
    QToolButton *m_bin;
    bool m_hovered = false;
};

} // namespace tf
