/*
 * Provides the parts of HostServices that every host shares: writeTextFile encodes the text and
 * hands it to the subclass's writeBytesFile, and installDropTarget relays a window's drag events
 * onto this object's signals.
 */
#include "HostServices.h"

#include "WindowDropTarget.h"

namespace tf {

HostServices::HostServices(QObject *parent)
    : QObject(parent)
{
}

HostServices::~HostServices() = default;

void HostServices::writeTextFile(const QString &path, const QString &text, WriteCallback callback)
{
    // QString::toUtf8 never adds a byte-order mark.
    writeBytesFile(path, text.toUtf8(), std::move(callback));
}

void HostServices::installDropTarget(QWidget *window)
{
    // The target has this object as its parent, so it lives as long as the services do; each call
    // adds another target and another set of connections.
    auto target = new WindowDropTarget(window, this);
    connect(target, &WindowDropTarget::entered, this, &HostServices::dragEntered);
    connect(target, &WindowDropTarget::moved, this, &HostServices::dragMoved);
    connect(target, &WindowDropTarget::left, this, &HostServices::dragLeft);
    connect(target, &WindowDropTarget::dropped, this, &HostServices::dropped);
}

bool isOpenableWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace tf
