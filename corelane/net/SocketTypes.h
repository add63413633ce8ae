#pragma once

// Declared ahead, because the headers of Windows Sockets are particular about their order: that is left to the host.

#include <windows.h>

using SOCKET = UINT_PTR;
struct sockaddr_in;
