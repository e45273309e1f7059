#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tf {

class HostServices;

// Holds the closing of the main window while documents are loaded: their
// zones and results live only in memory, so the user is asked first and the
// window closes only on OK. With no documents it closes at once.
class UnloadGuard : public QObject
{
    Q_OBJECT
public:
    // The guard is a child of the window unless another parent is given.
    UnloadGuard(QWidget *window, HostServices *host, std::function<bool()> documentsLoaded,
                QObject *parent = nullptr);

    static QString leaveQuestion();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(bool leave);
    void closeWindow();

    QPointer<QWidget> m_window;
    QPointer<HostServices> m_host;
    std::function<bool()> m_documentsLoaded;
    bool m_asking = false;  // the question is up; further close requests wait for it
    bool m_leaving = false; // the user said OK; let this close through
    bool m_inRequest = false;
    std::optional<bool> m_answerDuringRequest;
};

} // namespace tf
