// The matrix of the 3-D item: row-vector products and the two rotations built on it.

#include "test_main.h"

#include "graphics/affine.h"
#include "graphics/matrix.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using Point = Matrix<1, 4>;

namespace {

// An absolute tolerance is used because many expected values are 0, while the cosine of a quarter
// turn comes out in doubles as roughly 6e-17.
bool fuzzyEqual(const Matrix<1, 4>& a, const Matrix<1, 4>& b)
{
    for (int j = 0; j < 4; ++j)
        if (std::abs(a(0, j) - b(0, j)) > 1e-12)
            return false;
    return true;
}

QString text(const Matrix<1, 4>& p)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(p(0, 0)).arg(p(0, 1)).arg(p(0, 2)).arg(p(0, 3));
}

} // namespace

class TestMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zerosAtConstruction();
    void pointTimesMatrixIsARowVectorProduct();
    void productOfTransformsAppliesLeftFirst();
    void rotations_data();
    void rotations();
};

void TestMatrix::zerosAtConstruction()
{
    const Matrix<4, 4> m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(m(r, c), 0.0);
    // Values fill the matrix row by row and the rest stays 0: {1, 2} gives the rows 1, 2, 0 and 0,
    // 0, 0.
    QCOMPARE((Matrix<2, 3>{1, 2}), (Matrix<2, 3>{1, 2, 0, 0, 0, 0}));
}

void TestMatrix::pointTimesMatrixIsARowVectorProduct()
{
    // A translation lives in the last row of a row-vector transform.
    Matrix<4, 4> translate = Matrix<4, 4>::identity();
    translate(3, 0) = 10;
    translate(3, 1) = 20;
    translate(3, 2) = 30;
    // The last coordinate is 1, so the point picks up the translation row once: 1 + 10 = 11. With
    // 0 there it would not move.
    const Matrix<1, 4> p{1, 2, 3, 1};
    QCOMPARE(p * translate, (Matrix<1, 4>{11, 22, 33, 1}));
    // out[j] = sum over i of p[i] * M[i][j], checked on a matrix without symmetry.
    Matrix<4, 4> m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = r * 4 + c;
    // The first entry is 0 + 8 + 24 + 12 = 44. A product with rows and columns exchanged would
    // give 0 + 2 + 6 + 3 = 11, so the two conventions cannot be confused.
    QCOMPARE(p * m, (Matrix<1, 4>{1 * 0 + 2 * 4 + 3 * 8 + 12, 1 + 2 * 5 + 3 * 9 + 13, 2 + 2 * 6 + 3 * 10 + 14,
                                  3 + 2 * 7 + 3 * 11 + 15}));
}

void TestMatrix::productOfTransformsAppliesLeftFirst()
{
    Matrix<4, 4> scale = Matrix<4, 4>::identity();
    scale(0, 0) = 2;
    Matrix<4, 4> translate = Matrix<4, 4>::identity();
    translate(3, 0) = 5;
    const Matrix<1, 4> p{1, 0, 0, 1};
    // Scaling first takes x from 1 to 2 and then to 7. In the other order it goes from 1 to 6 and
    // then to 12.
    QCOMPARE(p * (scale * translate), (Matrix<1, 4>{7, 0, 0, 1}));
    QCOMPARE(p * (translate * scale), (Matrix<1, 4>{12, 0, 0, 1}));
}

void TestMatrix::rotations_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("angle");
    QTest::addColumn<Point>("point");
    QTest::addColumn<Point>("turned");
    const double quarter = std::numbers::pi / 2;
    QTest::newRow("about x: y to -z") << 0 << quarter << Matrix<1, 4>{0, 1, 0, 1} << Matrix<1, 4>{0, 0, -1, 1};
    QTest::newRow("about x: z to y") << 0 << quarter << Matrix<1, 4>{0, 0, 1, 1} << Matrix<1, 4>{0, 1, 0, 1};
    // The coordinate on the axis must stay for any angle, so these rows use one that is no quarter
    // turn.
    QTest::newRow("about x: x stays") << 0 << 0.7 << Matrix<1, 4>{3, 0, 0, 1} << Matrix<1, 4>{3, 0, 0, 1};
    QTest::newRow("about y: x to z") << 1 << quarter << Matrix<1, 4>{1, 0, 0, 1} << Matrix<1, 4>{0, 0, 1, 1};
    QTest::newRow("about y: z to -x") << 1 << quarter << Matrix<1, 4>{0, 0, 1, 1} << Matrix<1, 4>{-1, 0, 0, 1};
    QTest::newRow("about y: y stays") << 1 << 0.7 << Matrix<1, 4>{0, 2, 0, 1} << Matrix<1, 4>{0, 2, 0, 1};
}

void TestMatrix::rotations()
{
    QFETCH(int, axis);
    QFETCH(double, angle);
    // The alias is needed here: QFETCH is a macro, and the comma in Matrix<1, 4> would split its
    // arguments.
    QFETCH(Point, point);
    QFETCH(Point, turned);
    // The axis is a template argument and must be known at compile time, so the value from the
    // data row can only choose between two ready calls.
    const Matrix<1, 4> result = point * (axis == 0 ? affine::rotate<0>(angle) : affine::rotate<1>(angle));
    QVERIFY2(fuzzyEqual(result, turned), qPrintable(text(result)));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
MAHJONG_TEST_MAIN_CORE(TestMatrix)
#include "tst_matrix.moc"
