#pragma once

#include <QWidget>

class QLineEdit;
class QPropertyAnimation;

namespace tf {

// The go-to-page entry: a numeric text field inside a holder a little wider
// than the field, so that the invalid-entry shake can move the field sideways
// without disturbing the toolbar's layout.
class JumpField : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShakeMs = 200;

    explicit JumpField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }

    // The invalid-entry signal: red text and outline while the field shakes
    // sideways for kShakeMs; then the normal look returns.
    void shake();
    bool shaking() const;

signals:
    void focusLost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAlarmLook(bool on);

    QLineEdit *m_edit = nullptr;
    QPropertyAnimation *m_shake = nullptr;
};

} // namespace tf
