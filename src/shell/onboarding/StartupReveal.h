#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

// The window's start-up reveal: groups of parts fade in while sliding (or
// growing) into place, one group after the other. It paints pictures of the
// parts over the window and lets every click and key through to the real
// ones underneath, so it never holds input back; when it ends (or the window
// is resized) it removes itself.
class StartupReveal : public QWidget
{
    Q_OBJECT
public:
    struct Part
    {
        QPointer<QWidget> widget;
        bool withChildren = true; // false: the part's own background only
        QPoint from;              // offset it comes from
        qreal fromScale = 1;
    };
    // Parts that start together; with a stagger each starts that much after
    // the one before.
    struct Group
    {
        QList<Part> parts;
        int durationMs = 500;
        int staggerMs = 0;
    };

    // content: the widget whose parts are revealed (it is covered meanwhile).
    explicit StartupReveal(QWidget *content);

    void addGroup(const Group &group);
    // The time from the start to the last part in place.
    int totalMs() const;
    bool isRunning() const;
    void start();
    // Shows everything in place at once.
    void finish();

    // cubic-bezier(0.2, 0.8, 0.2, 1)
    static QEasingCurve easing();

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shot
    {
        QPixmap picture;
        QRect place;
        QPoint from;
        qreal fromScale;
        int startMs;
        int durationMs;
    };

    QWidget *m_content;
    QList<Group> m_groups;
    QList<Shot> m_shots;
    QPixmap m_base;
    QVariantAnimation *m_clock;
    int m_elapsed = 0;
};

} // namespace tf
