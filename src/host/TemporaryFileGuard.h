#pragma once

#include <QString>

namespace tf {

// While one of these lives, the file it names is removed if the process is
// ended by SIGINT or SIGTERM, and the process then ends as that signal would
// have ended it. For temporary files that hold the user's data under a name
// (a library writes them by name), which QTemporaryFile removes on every
// other way out. Works from any thread; a few files may be guarded at once,
// further ones are not.
class TemporaryFileGuard
{
public:
    explicit TemporaryFileGuard(const QString &path);
    ~TemporaryFileGuard();

    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

    bool guarded() const { return m_slot >= 0; }

private:
    int m_slot = -1;
};

} // namespace tf
