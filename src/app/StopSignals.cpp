#include "app/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <thread>

namespace holdout {
namespace {

std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};
std::atomic<bool> gDone{false};
sem_t gWake; // posted by the handler (sem_post is safe there) and by the destructor
std::thread gWatch;

void takeDefaultAction(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onSignal(int signal) {
    if (gStop.exchange(true)) {
        takeDefaultAction(signal); // the second one: at once
        return;
    }
    gSignal = signal;
    sem_post(&gWake);
}

// Waits for the first signal, then gives the frame loop its grace period to end the run.
void watch() {
    while (sem_wait(&gWake) != 0 && errno == EINTR) {
    }
    if (gDone) return;
    const auto deadline = std::chrono::steady_clock::now() + StopSignals::kGrace;
    while (!gDone && std::chrono::steady_clock::now() < deadline) {
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
    if (!gDone) takeDefaultAction(gSignal);
}

} // namespace

StopSignals::StopSignals() {
    gStop = false;
    gDone = false;
    sem_init(&gWake, 0, 0);
    gWatch = std::thread(watch);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

StopSignals::~StopSignals() {
    gDone = true;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sem_post(&gWake);
    gWatch.join();
    sem_destroy(&gWake);
}

bool StopSignals::stopRequested() { return gStop; }

} // namespace holdout
