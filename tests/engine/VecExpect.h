#pragma once
// Compares a Vec2 component-wise within a small tolerance, naming the expression on failure.
#include <gtest/gtest.h>

#include "engine/Math.h"

#define EXPECT_VEC2(actual, ex, ey)            \
  do {                                         \
    const ::quill::Vec2 v_ = (actual);         \
    EXPECT_NEAR(v_.x, (ex), 1e-3f) << #actual; \
    EXPECT_NEAR(v_.y, (ey), 1e-3f) << #actual; \
  } while (0)
