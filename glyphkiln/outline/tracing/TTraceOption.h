#pragma once

/// How a picture narrower than 50 pixels is traced. Wider ones are traced as they are, whatever this says.
struct TTraceOption
{
    int scale = 1;         ///< The picture is first enlarged this many times.
    double alphamax = 1.0; ///< Corner threshold for an enlarged picture: 0 gives polygons, 4/3 no corners at all.
};
