#pragma once
// A small dense matrix of doubles, stored row by row. Points are row vectors: a homogeneous point
// (x, y, z, w) is a Matrix<1, 4> and is transformed as the product p × M.

#include <array>
#include <cstddef>
#include <initializer_list>

template<int Rows, int Columns>
class Matrix
{
    static_assert(Rows > 0 && Columns > 0);

public:
    // All zeros.
    Matrix() = default;
    // The values row by row; missing ones stay 0.
    Matrix(std::initializer_list<double> values)
    {
        std::size_t i = 0;
        for (double value : values) {
            if (i == values_.size())
                break;
            values_[i++] = value;
        }
    }

    static Matrix identity()
        requires(Rows == Columns)
    {
        Matrix m;
        for (int i = 0; i < Rows; ++i)
            m(i, i) = 1.0;
        return m;
    }

    static constexpr int rows() { return Rows; }
    static constexpr int columns() { return Columns; }

    double& operator()(int row, int column) { return values_[std::size_t(row * Columns + column)]; }
    double operator()(int row, int column) const { return values_[std::size_t(row * Columns + column)]; }

    template<int Other>
    Matrix<Rows, Other> operator*(const Matrix<Columns, Other>& right) const
    {
        Matrix<Rows, Other> product;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Other; ++c) {
                double sum = 0.0;
                for (int k = 0; k < Columns; ++k)
                    sum += (*this)(r, k) * right(k, c);
                product(r, c) = sum;
            }
        return product;
    }

    bool operator==(const Matrix&) const = default;

private:
    std::array<double, std::size_t(Rows * Columns)> values_{};
};
