/*
 * Drives the first-run welcome and the guided tour as plain state plus signals: the welcome's open
 * flag, whether the tour runs, and the current step index. Answering the welcome either way stores
 * a value under the seen key through the host's preferences, so showWelcomeIfFirstRun stops
 * opening it afterwards. startTutorial resets the step to 0, and showTutorialStep walks forward
 * past steps whose control the shown-callback rejects, emitting stepShown for the first one left
 * or ending the tour when none remain. Widgets move the tour with nextTutorialStep and endTutorial
 * and react to the three signals.
 */
#include "TutorialController.h"

#include "host/HostServices.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTour, "tallyfold.tour")

namespace tf {

TutorialController::TutorialController(HostServices &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

const QList<TourStep> &TutorialController::steps()
{
    // A function-local static, built once on the first call; its order is the tour's order, and
    // m_tourStep indexes into it.
    static const QList<TourStep> list{
        {QStringLiteral("upload-btn"), "tut_step1_title", QStringLiteral("1. Upload PDF"), "tut_step1_desc",
         QStringLiteral("Start here! Upload your Bank Statement PDF. Processed locally.")},
        {QStringLiteral("tool-draw"), "tut_step2_title", QStringLiteral("2. Select Tool"), "tut_step2_desc",
         QStringLiteral("Use the Box Tool to draw rectangles around columns.")},
        {QStringLiteral("main-scroll-area"), "tut_step3_title", QStringLiteral("3. Draw Zones"), "tut_step3_desc",
         QStringLiteral("Draw boxes on the document. Use 'Auto-Snap' for magnetic precision.")},
        {QStringLiteral("extract-btn"), "tut_step4_title", QStringLiteral("4. Extract Data"), "tut_step4_desc",
         QStringLiteral("Click here to run the engine and convert boxes to data.")},
        {QStringLiteral("rs-content"), "tut_step5_title", QStringLiteral("5. Export Results"), "tut_step5_desc",
         QStringLiteral("Review data here. Copy columns or download the full CSV.")},
    };
    return list;
}

bool TutorialController::tutorialSeen() const
{
    // Only presence is checked, so the stored value itself never matters.
    return m_host.preference(kSeenKey).has_value();
}

void TutorialController::showWelcomeIfFirstRun()
{
    if (!tutorialSeen())
        setWelcomeOpen(true);
}

void TutorialController::recordAnswer()
{
    m_host.setPreference(kSeenKey, QStringLiteral("true"));
}

void TutorialController::setWelcomeOpen(bool open)
{
    // Setting the same value again emits nothing, so listeners such as the welcome card are not
    // told to reopen or rehide.
    if (m_welcomeOpen == open)
        return;
    m_welcomeOpen = open;
    emit welcomeOpenChanged(open);
}

void TutorialController::skipTutorialPermanently()
{
    recordAnswer();
    setWelcomeOpen(false);
}

void TutorialController::startTutorial()
{
    // The answer is recorded first, so a tour abandoned halfway still counts as seen on the next
    // run.
    recordAnswer();
    setWelcomeOpen(false);
    m_tourStep = 0;
    m_tourActive = true;
    showTutorialStep();
}

void TutorialController::showTutorialStep()
{
    if (!m_tourActive)
        return;
    const QList<TourStep> &all = steps();
    // With no callback set, nothing is skipped. Example: if the control of index 1 is hidden, the
    // loop moves from 1 to 2 and emits stepShown(2).
    while (m_tourStep < all.size() && m_controlShown && !m_controlShown(all.at(m_tourStep).control)) {
        qCDebug(lcTour) << "tour step" << m_tourStep + 1 << "skipped: its control is not shown:"
                        << all.at(m_tourStep).control;
        ++m_tourStep;
    }
    // Walking past the last step ends the tour through endTutorial, so tourEnded fires instead of
    // stepShown.
    if (m_tourStep >= all.size()) {
        endTutorial();
        return;
    }
    emit stepShown(m_tourStep);
}

void TutorialController::nextTutorialStep()
{
    if (!m_tourActive)
        return;
    // Advances first, then lets showTutorialStep skip hidden controls or end the tour past the
    // last step.
    ++m_tourStep;
    showTutorialStep();
}

void TutorialController::endTutorial()
{
    // The guard makes tourEnded fire at most once per run, even when ending is requested twice.
    if (!m_tourActive)
        return;
    m_tourActive = false;
    emit tourEnded();
}

} // namespace tf
