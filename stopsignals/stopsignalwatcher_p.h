// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the Unix watcher shares with StoppableWait, and nobody else.
namespace StopSignalWatcherPrivate {

// The read end of the pipe into which every watched signal writes a byte, which the event loop
// takes out when it reports the request; -1 while no watcher is installed.
int wakeupDescriptor();

// While raised, a request whose first one has already been reported reaches the pipe again
// instead of meeting the system's default action (Repeat::EndsProcess).
void holdRepeats(bool hold);

} // namespace StopSignalWatcherPrivate
