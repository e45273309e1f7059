#include "UnloadGuard.h"

#include "host/HostServices.h"

#include <QCloseEvent>
#include <QWidget>

namespace tf {

UnloadGuard::UnloadGuard(QWidget *window, HostServices *host,
                         std::function<bool()> documentsLoaded, QObject *parent)
    : QObject(parent ? parent : window)
    , m_window(window)
    , m_host(host)
    , m_documentsLoaded(std::move(documentsLoaded))
{
    window->installEventFilter(this);
}

QString UnloadGuard::leaveQuestion()
{
    return QStringLiteral("Leave Tallyfold? The documents you opened and their zones and "
                          "results are not saved.");
}

bool UnloadGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_leaving)
        return false;
    if (!m_host || !m_documentsLoaded || !m_documentsLoaded())
        return false;

    event->ignore();
    if (m_asking)
        return true;

    m_asking = true;
    m_inRequest = true;
    m_answerDuringRequest.reset();
    QPointer<UnloadGuard> self(this);
    m_host->askConfirmation(leaveQuestion(), [self](bool leave) {
        if (self)
            self->answer(leave);
    });
    if (!self)
        return true;
    m_inRequest = false;

    // A host that answers before returning (a scripted one) is answered here:
    // closing the window again from inside its own close event would be ignored.
    if (m_answerDuringRequest) {
        m_asking = false;
        if (*m_answerDuringRequest) {
            event->accept();
            return false;
        }
    }
    return true;
}

void UnloadGuard::answer(bool leave)
{
    if (m_inRequest) {
        m_answerDuringRequest = leave;
        return;
    }
    m_asking = false;
    if (leave)
        closeWindow();
}

void UnloadGuard::closeWindow()
{
    if (!m_window)
        return;
    // The window may delete itself, and this guard with it, while closing.
    QPointer<UnloadGuard> self(this);
    m_leaving = true;
    m_window->close();
    if (self)
        m_leaving = false;
}

} // namespace tf
