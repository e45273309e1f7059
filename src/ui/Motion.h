#pragma once

#include <QObject>

namespace tf {

// How the interface moves: in low-spec mode (visual effects off) there are no
// shadows or blur and every transition finishes at once. Widgets ask here for
// their durations and listen for the switch, which applies without a restart.
class Motion : public QObject
{
    Q_OBJECT
public:
    static Motion &instance();

    bool lowSpec() const { return m_lowSpec; }
    void setLowSpec(bool on);

    // The duration to animate with: ms normally, 0 in low-spec mode.
    static int duration(int ms);
    static bool effectsOn() { return !instance().lowSpec(); }

signals:
    void lowSpecChanged(bool on);

private:
    Motion() = default;
    bool m_lowSpec = false;
};

} // namespace tf
