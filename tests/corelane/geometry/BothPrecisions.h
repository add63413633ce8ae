#pragma once

#include "corelane/geometry/BGeometry.h"

#include <gtest/gtest.h>

#include <type_traits>

/// Typed tests run over these, and name the class under test `Geometry<TypeParam>`.
using BothPrecisions = testing::Types<float, double>;

template <typename Real>
using Geometry = std::conditional_t<std::is_same_v<Real, float>, BGeometryF, BGeometryD>;
