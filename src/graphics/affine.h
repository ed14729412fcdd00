#pragma once
// Rotations in the row-vector convention of Matrix: a point p turns as p × rotate<axis>(a).

#include "graphics/matrix.h"

#include <cmath>

namespace affine {

// About the x axis (0) or the y axis (1) by `radians`.
template<int Axis>
Matrix<4, 4> rotate(double radians)
{
    static_assert(Axis == 0 || Axis == 1, "rotations about x (0) or y (1)");
    Matrix<4, 4> m = Matrix<4, 4>::identity();
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    if constexpr (Axis == 0) {
        m(1, 1) = m(2, 2) = c;
        m(2, 1) = s;
        m(1, 2) = -s;
    } else {
        m(0, 0) = m(2, 2) = c;
        m(0, 2) = s;
        m(2, 0) = -s;
    }
    return m;
}

} // namespace affine
