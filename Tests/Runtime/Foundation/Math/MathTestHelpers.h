/*
 * Shared helpers for the math tests: tolerance checks for vectors and quaternions that report each
 * component separately, and two small matrix functions for building an input and testing for zero.
 */
#pragma once
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

/* Copies both arguments first so that each expression is evaluated once; tol is expanded once per
   component. The do/while wrapper makes the macro a single statement, usable in an unbraced if. */
#define EXPECT_VEC3_NEAR(expected, actual, tol)                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        const Vector3f e_ = (expected), a_ = (actual);                                                                 \
        EXPECT_NEAR(e_.x, a_.x, tol);                                                                                  \
        EXPECT_NEAR(e_.y, a_.y, tol);                                                                                  \
        EXPECT_NEAR(e_.z, a_.z, tol);                                                                                  \
    } while (0)

/* Compares component by component, so q and -q count as different although they describe the same
   rotation. */
#define EXPECT_QUAT_NEAR(expected, actual, tol)                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        const Quaternionf e_ = (expected), a_ = (actual);                                                              \
        EXPECT_NEAR(e_.x, a_.x, tol);                                                                                  \
        EXPECT_NEAR(e_.y, a_.y, tol);                                                                                  \
        EXPECT_NEAR(e_.z, a_.z, tol);                                                                                  \
        EXPECT_NEAR(e_.w, a_.w, tol);                                                                                  \
    } while (0)

/* Takes rows as they are written on paper and stores through Get(r, c), so callers need not know
   the matrix's memory order. */
inline Matrix4x4f MatrixFromRows(const float rows[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    return m;
}

/* Exact comparison without tolerance: -0 counts as zero, while a NaN element makes the result
   false. */
inline bool IsAllZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != 0.0f)
            return false;
    return true;
}
