// SPDX-License-Identifier: GPL-3.0-or-later
#include "stoppablewait.h"
#include "stopsignalwatcher.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

Q_DECLARE_METATYPE(StopSignalWatcher::Repeat)
Q_DECLARE_METATYPE(StoppableWait::Outcome)

// What has happened before a StoppableWait waits.
enum class Before {
    Nothing,
    PendingInterrupt, // Ctrl-C came, the event loop has not looked yet
    PendingTermination,
    PendingHangUp,
    ReportedInterrupt,  // Ctrl-C came and was reported
    RepeatedInterrupt,  // reported, then a second Ctrl-C during the wait
    InterruptDuringWait // from another thread, once the wait has begun
};
Q_DECLARE_METATYPE(Before)

namespace {

// Stands for whatever a program had installed before the watcher came.
void earlierHandler(int) {}

const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    return ::sigaction(signalNumber, &action, nullptr) == 0;
}

void (*handlerOf(int signalNumber))(int)
{
    struct sigaction current = {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

} // namespace

class StopSignalWatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reportsWatchedSignals_data();
    void reportsWatchedSignals();
    void secondRequest_data();
    void secondRequest();
    void severalRequestsAreOne();
    void oneWatcherAtATime();
    void startShielded();
    void stoppableWait_data();
    void stoppableWait();
};

void StopSignalWatcherTest::init()
{
    for (int signalNumber : stopSignals)
        QVERIFY(setHandler(signalNumber, earlierHandler));
}

void StopSignalWatcherTest::cleanup()
{
    for (int signalNumber : stopSignals)
        setHandler(signalNumber, SIG_DFL);
}

void StopSignalWatcherTest::reportsWatchedSignals_data()
{
    QTest::addColumn<int>("watched");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<StopSignalWatcher::Signal>("reported");

    const int all =
        StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate | StopSignalWatcher::HangUp;
    QTest::newRow("Ctrl-C") << all << int(SIGINT) << StopSignalWatcher::Interrupt;
    QTest::newRow("termination") << all << int(SIGTERM) << StopSignalWatcher::Terminate;
    QTest::newRow("hang-up") << all << int(SIGHUP) << StopSignalWatcher::HangUp;
    QTest::newRow("hang-up alone")
        << int(StopSignalWatcher::HangUp) << int(SIGHUP) << StopSignalWatcher::HangUp;
    QTest::newRow("Ctrl-C, hang-up left alone")
        << int(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate) << int(SIGINT)
        << StopSignalWatcher::Interrupt;
}

// Each watched signal is reported by its own name; a signal not asked for keeps what it had
// while the watcher lives, and every signal has that back once the watcher is gone.
void StopSignalWatcherTest::reportsWatchedSignals()
{
    QFETCH(int, watched);
    QFETCH(int, signalNumber);
    QFETCH(StopSignalWatcher::Signal, reported);

    const StopSignalWatcher::Signal kinds[] = {
        StopSignalWatcher::Interrupt, StopSignalWatcher::Terminate, StopSignalWatcher::HangUp};
    {
        StopSignalWatcher watcher(StopSignalWatcher::SignalSet::fromInt(watched),
                                  StopSignalWatcher::Repeat::Reported);
        QVERIFY2(watcher.install(), qPrintable(watcher.errorString()));
        QVERIFY(watcher.isActive());
        for (int i = 0; i < 3; ++i) {
            const bool taken = (watched & kinds[i]) != 0;
            QCOMPARE(handlerOf(stopSignals[i]) == earlierHandler, !taken);
        }

        QSignalSpy spy(&watcher, &StopSignalWatcher::stopRequested);
        QCOMPARE(::raise(signalNumber), 0);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<StopSignalWatcher::Signal>(), reported);
    }
    for (int signalNumber : stopSignals)
        QVERIFY(handlerOf(signalNumber) == earlierHandler);
}

void StopSignalWatcherTest::secondRequest_data()
{
    QTest::addColumn<StopSignalWatcher::Repeat>("repeat");
    QTest::addColumn<bool>("endsProcess");
    QTest::newRow("reported again") << StopSignalWatcher::Repeat::Reported << false;
    QTest::newRow("ends the process") << StopSignalWatcher::Repeat::EndsProcess << true;
}

// After the first request the signal either stays with the watcher or has the system's default
// action, which ends the process; the test looks at the disposition rather than dying of it.
void StopSignalWatcherTest::secondRequest()
{
    QFETCH(StopSignalWatcher::Repeat, repeat);
    QFETCH(bool, endsProcess);

    StopSignalWatcher watcher(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate, repeat);
    QVERIFY2(watcher.install(), qPrintable(watcher.errorString()));
    QSignalSpy spy(&watcher, &StopSignalWatcher::stopRequested);
    QCOMPARE(::raise(SIGINT), 0);
    QVERIFY(spy.wait(10000));

    QCOMPARE(handlerOf(SIGINT) == SIG_DFL, endsProcess);
    // The other signal has not been used yet: still the watcher's.
    QVERIFY(handlerOf(SIGTERM) != SIG_DFL && handlerOf(SIGTERM) != earlierHandler);
    if (!endsProcess) {
        QCOMPARE(::raise(SIGINT), 0);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 2);
    }
}

void StopSignalWatcherTest::severalRequestsAreOne()
{
    StopSignalWatcher watcher(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate,
                              StopSignalWatcher::Repeat::Reported);
    QVERIFY2(watcher.install(), qPrintable(watcher.errorString()));
    QSignalSpy spy(&watcher, &StopSignalWatcher::stopRequested);
    // Both arrive before the event loop looks.
    QCOMPARE(::raise(SIGTERM), 0);
    QCOMPARE(::raise(SIGINT), 0);
    QCOMPARE(::raise(SIGINT), 0);
    QVERIFY(spy.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<StopSignalWatcher::Signal>(), StopSignalWatcher::Terminate);
}

void StopSignalWatcherTest::oneWatcherAtATime()
{
    auto first = std::make_unique<StopSignalWatcher>(StopSignalWatcher::Interrupt,
                                                     StopSignalWatcher::Repeat::Reported);
    QVERIFY2(first->install(), qPrintable(first->errorString()));

    StopSignalWatcher second(StopSignalWatcher::Interrupt, StopSignalWatcher::Repeat::Reported);
    QVERIFY(!second.install());
    QVERIFY(!second.isActive());
    QVERIFY(!second.errorString().isEmpty());

    // The refused one took nothing away from the first.
    QSignalSpy spy(first.get(), &StopSignalWatcher::stopRequested);
    QCOMPARE(::raise(SIGINT), 0);
    QVERIFY(spy.wait(10000));

    first.reset();
    QVERIFY(handlerOf(SIGINT) == earlierHandler);
    QVERIFY2(second.install(), qPrintable(second.errorString()));
    QSignalSpy secondSpy(&second, &StopSignalWatcher::stopRequested);
    QCOMPARE(::raise(SIGINT), 0);
    QVERIFY(secondSpy.wait(10000));
}

// A thread started inside startShielded never takes a stop signal; the starting thread's own
// mask is as before.
void StopSignalWatcherTest::startShielded()
{
    sigset_t before;
    QCOMPARE(::pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);

    sigset_t threadMask;
    sigemptyset(&threadMask);
    std::thread thread;
    const bool started = StopSignalWatcher::startShielded([&] {
        thread = std::thread([&] { ::pthread_sigmask(SIG_SETMASK, nullptr, &threadMask); });
        return true;
    });
    QVERIFY(started);
    thread.join();
    for (int signalNumber : stopSignals)
        QVERIFY2(sigismember(&threadMask, signalNumber) == 1, strsignal(signalNumber));

    sigset_t after;
    QCOMPARE(::pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    for (int signalNumber : stopSignals)
        QCOMPARE(sigismember(&after, signalNumber), sigismember(&before, signalNumber));

    QVERIFY(!StopSignalWatcher::startShielded([] { return false; }));
}

void StopSignalWatcherTest::stoppableWait_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<StopSignalWatcher::Repeat>("repeat");
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("descriptorReady");
    QTest::addColumn<StoppableWait::Outcome>("outcome");

    using O = StoppableWait::Outcome;
    const auto reported = StopSignalWatcher::Repeat::Reported;
    const auto ends = StopSignalWatcher::Repeat::EndsProcess;
    QTest::newRow("nothing: the time limit")
        << true << ends << Before::Nothing << false << O::TimedOut;
    QTest::newRow("descriptor ready") << true << ends << Before::Nothing << true << O::Ready;
    QTest::newRow("Ctrl-C not yet reported")
        << true << ends << Before::PendingInterrupt << false << O::Stopped;
    QTest::newRow("termination not yet reported")
        << true << ends << Before::PendingTermination << false << O::Stopped;
    QTest::newRow("hang-up not yet reported")
        << true << ends << Before::PendingHangUp << false << O::Stopped;
    QTest::newRow("Ctrl-C during the wait")
        << true << ends << Before::InterruptDuringWait << false << O::Stopped;
    // Whoever still takes data is served: the stop ends waits, not work.
    QTest::newRow("a ready descriptor comes before a request")
        << true << ends << Before::PendingInterrupt << true << O::Ready;
    // The request that began the end does not cut short what the end writes.
    QTest::newRow("a reported request is over")
        << true << ends << Before::ReportedInterrupt << false << O::TimedOut;
    QTest::newRow("a second Ctrl-C ends the wait, not the process")
        << true << ends << Before::RepeatedInterrupt << false << O::Stopped;
    QTest::newRow("a second Ctrl-C, reported again")
        << true << reported << Before::RepeatedInterrupt << false << O::Stopped;
    QTest::newRow("no watcher: nothing stops the wait")
        << false << ends << Before::PendingInterrupt << false << O::TimedOut;
}

// A wait ends as soon as a request to stop arrives that has not been reported yet; the repeat
// that would end the process while none runs ends the wait instead.
void StopSignalWatcherTest::stoppableWait()
{
    QFETCH(bool, installed);
    QFETCH(StopSignalWatcher::Repeat, repeat);
    QFETCH(Before, before);
    QFETCH(bool, descriptorReady);
    QFETCH(StoppableWait::Outcome, outcome);

    StopSignalWatcher watcher(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate |
                                  StopSignalWatcher::HangUp,
                              repeat);
    if (installed)
        QVERIFY2(watcher.install(), qPrintable(watcher.errorString()));
    QSignalSpy spy(&watcher, &StopSignalWatcher::stopRequested);
    int line[2] = {-1, -1};
    QCOMPARE(::pipe(line), 0);
    if (descriptorReady)
        QCOMPARE(::write(line[1], "x", 1), ssize_t(1));

    const bool firstReported =
        before == Before::ReportedInterrupt || before == Before::RepeatedInterrupt;
    if (before == Before::PendingInterrupt || firstReported)
        QCOMPARE(::raise(SIGINT), 0);
    else if (before == Before::PendingTermination)
        QCOMPARE(::raise(SIGTERM), 0);
    else if (before == Before::PendingHangUp)
        QCOMPARE(::raise(SIGHUP), 0);
    if (firstReported) {
        QVERIFY(spy.wait(10000));
        const bool resets = repeat == StopSignalWatcher::Repeat::EndsProcess;
        QCOMPARE(handlerOf(SIGINT) == SIG_DFL, resets);
    }

    std::thread sender;
    StoppableWait::Outcome result = StoppableWait::Outcome::Failed;
    {
        StoppableWait wait;
        // The repeat reaches the watcher, whatever the first one left behind.
        if (before == Before::RepeatedInterrupt) {
            QVERIFY(handlerOf(SIGINT) != SIG_DFL);
            QCOMPARE(::raise(SIGINT), 0);
        }
        if (before == Before::InterruptDuringWait)
            sender = std::thread([] {
                // Any thread may take it; the pipe tells the waiting one.
                QThread::msleep(50);
                ::kill(::getpid(), SIGINT);
            });
        int errorNumber = 0;
        // Long enough that only a fault lets a request go unnoticed until the limit.
        const int limitMs = outcome == StoppableWait::Outcome::TimedOut ? 100 : 20000;
        result = wait.wait(line[0], POLLIN, limitMs, &errorNumber);
    }
    if (sender.joinable())
        sender.join();
    ::close(line[0]);
    ::close(line[1]);
    QCOMPARE(result, outcome);
    // After the wait, a repeat ends the process again where the watcher said so.
    if (installed && firstReported)
        QCOMPARE(handlerOf(SIGINT) == SIG_DFL, repeat == StopSignalWatcher::Repeat::EndsProcess);
}

QTEST_GUILESS_MAIN(StopSignalWatcherTest)
#include "tst_stopsignalwatcher.moc"
