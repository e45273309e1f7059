#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QList>
#include <QPushButton>

QT_BEGIN_NAMESPACE
class QLabel;
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

// Pages that slide sideways: moving to a later page pushes the shown one out
// to the left, moving back to the first page brings it in from the left.
// Transitions finish at once in low-spec mode.
class SlidingStack : public QWidget
{
    Q_OBJECT
public:
    explicit SlidingStack(QWidget *parent = nullptr);

    int addPage(QWidget *page);
    QWidget *page(int index) const { return m_pages.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePages(qreal progress);

    QList<QWidget *> m_pages;
    QVariantAnimation *m_slide;
    int m_current = 0;
    int m_leaving = -1;
    int m_direction = 1; // 1: the new page enters from the right
};

// A round colour preset; a ring marks the chosen one.
class ColorSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setRinged(bool ringed);
    bool isRinged() const { return m_ringed; }

    QSize sizeHint() const override { return QSize(30, 30); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_ringed = false;
};

// A whole-number field. Stepping (Up/Down keys, stepBy) stays within the range; typing is free within digits and a minus sign, so that a
// value beyond the range or an empty field reaches whoever reads the text.
class CountField : public QAbstractSpinBox
{
    Q_OBJECT
public:
    CountField(int minimum, int maximum, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

signals:
    void textEdited(const QString &text);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_minimum;
    int m_maximum;
};

// A large button of the main view: icon badge, title, description, chevron.
class NavCard : public QPushButton
{
    Q_OBJECT
public:
    NavCard(const QString &iconName, const char *titleKey, const QString &title, const char *descKey,
            const QString &desc, QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    QLabel *m_title;
};

// One language of the language list: flag, name and, when chosen, a check mark.
class LanguageButton : public QPushButton
{
    Q_OBJECT
public:
    LanguageButton(const QString &code, const QString &name, const QString &flagIcon, QWidget *parent = nullptr);

    QString code() const { return m_code; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    QSize sizeHint() const override;

private:
    QString m_code;
    QLabel *m_check;
    bool m_chosen = false;
};

} // namespace tf
