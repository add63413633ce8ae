#pragma once

// Everything that Corelane.dll offers a host.

#include "corelane/Export.h"
