// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A wait of the Unix layers, with poll(), that a request to stop ends: for work that holds up
// the event loop while another program keeps it waiting, such as a FIFO that nobody opens for
// reading or a pipe whose reader has stopped reading. Only requests that the installed
// StopSignalWatcher has not reported yet count, so the request that began the program's end
// does not cut short what that end still writes. While one exists, a repeated request that
// would end the process (StopSignalWatcher::Repeat::EndsProcess) ends the wait instead: the
// program can still end cleanly and say where its data is.
class StoppableWait
{
public:
    enum class Outcome {
        Ready,    // the descriptor shows one of the events (or an error or hang-up of its own)
        TimedOut, // the time limit passed first
        Stopped,  // a request to stop arrived; it stays for the watcher to report
        Failed,   // poll() failed; the system's error number says why
    };

    StoppableWait();
    ~StoppableWait();
    StoppableWait(const StoppableWait &) = delete;
    StoppableWait &operator=(const StoppableWait &) = delete;

    // Waits until fd (negative: none) shows one of events, timeoutMs have passed (negative: no
    // limit) or a request to stop arrives. Without an installed watcher nothing stops the wait.
    // Failed leaves the system's error number in errorNumber.
    Outcome wait(int fd, short events, int timeoutMs, int *errorNumber);
};
