# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64. The toolkit needs the posix thread
# model (std::thread, std::mutex), and the program, the toolkit and the run-time DLLs shipped
# beside them must all come from that one compiler set.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries for Windows are looked for only in MinGW's own tree and in the trees named by
# LUMADEX_WINDOWS_PREFIXES (the toolkit built for Windows), never among the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LUMADEX_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
