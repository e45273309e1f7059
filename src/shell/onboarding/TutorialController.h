#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace tf {

class HostServices;

// One stop of the guided tour: the control it points at (by object name) and
// its texts.
struct TourStep
{
    QString control;
    const char *titleKey;
    QString title;
    const char *textKey;
    QString text;
};

// The welcome dialog and the guided tour without their widgets. The answer to
// the welcome dialog is kept under tutorial_seen in the preferences store;
// only its presence counts.
class TutorialController : public QObject
{
    Q_OBJECT
public:
    static inline const QString kSeenKey = QStringLiteral("tutorial_seen");

    explicit TutorialController(HostServices &host, QObject *parent = nullptr);

    static const QList<TourStep> &steps();

    // Whether the step's control is there and shown; steps that are not are
    // passed over. Without it every step counts as shown.
    void setControlShown(std::function<bool(const QString &control)> shown) { m_controlShown = std::move(shown); }

    bool tutorialSeen() const;
    bool welcomeOpen() const { return m_welcomeOpen; }
    bool tourActive() const { return m_tourActive; }
    // The step shown (from 0) while the tour runs.
    int tourStep() const { return m_tourStep; }

    // Opens the welcome dialog unless it was answered before.
    void showWelcomeIfFirstRun();
    // "No, Skip".
    void skipTutorialPermanently();
    // "Let's Go!": the answer is stored before the tour starts.
    void startTutorial();
    void showTutorialStep();
    void nextTutorialStep();
    void endTutorial();

signals:
    void welcomeOpenChanged(bool open);
    // A step is to be shown (its index), or the tour ended.
    void stepShown(int step);
    void tourEnded();

private:
    void recordAnswer();
    void setWelcomeOpen(bool open);

    HostServices &m_host;
    std::function<bool(const QString &)> m_controlShown;
    bool m_welcomeOpen = false;
    bool m_tourActive = false;
    int m_tourStep = 0;
};

} // namespace tf
