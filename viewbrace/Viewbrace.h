#pragma once

// Everything that Viewbrace.dll offers a host.

#include "viewbrace/Export.h"
