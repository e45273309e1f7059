#pragma once

#include <QString>

namespace tf::fixture {

// A 64 kB tmpfs mounted on a fresh temporary folder, for writing onto a full
// disk. Mounting needs root (and a system that allows it); mounted() says
// whether it worked and whyNot() why not. Unmounted on destruction.
class TinyFilesystem
{
public:
    TinyFilesystem();
    ~TinyFilesystem();
    TinyFilesystem(const TinyFilesystem &) = delete;
    TinyFilesystem &operator=(const TinyFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const;

    // Fills the file system with a filler file, then shortens it so that
    // about the given number of bytes stay free (tmpfs counts whole 4 kB
    // pages). Returns the bytes the file system then reports as available.
    qint64 leaveFree(qint64 bytes);

private:
    QString m_path;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace tf::fixture
