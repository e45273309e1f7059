/*
 * One process-wide low-spec switch: it signals only real changes and zeroes durations while on.
 */
#include "Motion.h"

namespace tf {

Motion &Motion::instance()
{
    static Motion motion;
    return motion;
}

void Motion::setLowSpec(bool on)
{
    if (m_lowSpec == on)
        return;
    m_lowSpec = on;
    emit lowSpecChanged(on);
}

int Motion::duration(int ms)
{
    return instance().lowSpec() ? 0 : ms;
}

} // namespace tf
