#include "stopsignalwatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <pthread.h>
#include <thread>

Q_DECLARE_METATYPE(StopSignalWatcher::Repeat)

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

QTEST_GUILESS_MAIN(StopSignalWatcherTest)
#include "tst_stopsignalwatcher.moc"
