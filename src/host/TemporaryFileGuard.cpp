#include "TemporaryFileGuard.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tf {

namespace {

constexpr int kSlots = 16;
constexpr size_t kPathBytes = 4096;

enum SlotState : int { Free, Filling, Armed };

// Fixed storage, never freed: the handler may read a path at any moment, so
// nothing it reads may be released under it.
struct Slot
{
    std::atomic<int> state{Free};
    char path[kPathBytes] = {};
};

Slot g_slots[kSlots];

using Handler = void (*)(int);
Handler g_previousInterrupt = SIG_DFL;
Handler g_previousTerminate = SIG_DFL;

extern "C" void removeGuardedFiles(int signal)
{
    // Only what a signal handler may do: read the armed paths and remove them.
    for (Slot &slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == Armed)
            std::remove(slot.path);
    }
    Handler previous = signal == SIGINT ? g_previousInterrupt : g_previousTerminate;
    if (previous == SIG_IGN || previous == SIG_ERR)
        previous = SIG_DFL;
    std::signal(signal, previous);
    std::raise(signal);
}

void installHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_previousInterrupt = std::signal(SIGINT, removeGuardedFiles);
        // A process told to ignore SIGINT (started in the background) goes on ignoring it.
        if (g_previousInterrupt == SIG_IGN)
            std::signal(SIGINT, SIG_IGN);
        g_previousTerminate = std::signal(SIGTERM, removeGuardedFiles);
        if (g_previousTerminate == SIG_IGN)
            std::signal(SIGTERM, SIG_IGN);
    });
}

} // namespace

TemporaryFileGuard::TemporaryFileGuard(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || size_t(encoded.size()) >= kPathBytes)
        return;
    installHandlers();
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (!g_slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel))
            continue;
        std::memcpy(g_slots[i].path, encoded.constData(), size_t(encoded.size()) + 1);
        g_slots[i].state.store(Armed, std::memory_order_release);
        m_slot = i;
        return;
    }
}

TemporaryFileGuard::~TemporaryFileGuard()
{
    if (m_slot >= 0)
        g_slots[m_slot].state.store(Free, std::memory_order_release);
}

} // namespace tf
