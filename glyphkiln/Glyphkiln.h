#pragma once

// Everything that Glyphkiln.dll offers a host.

#include "glyphkiln/Export.h"
