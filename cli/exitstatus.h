// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What raduz-lumadex-cli tells the shell. Scripts rely on these numbers: never renumber them.
namespace ExitStatus {

inline constexpr int Saved = 0;
inline constexpr int OpenFailed = 1;
inline constexpr int UsageError = 2;
inline constexpr int NoData = 3;
inline constexpr int WriteFailed = 4;
// `summary`: a file could not be read. It shares its number with a failed write: either way
// the program could not do its work with a file.
inline constexpr int ReadFailed = 4;
inline constexpr int ConnectionLost = 5;
// What a shell reports for a program ended by SIGINT, so scripts treat both alike.
inline constexpr int Interrupted = 130;

} // namespace ExitStatus
