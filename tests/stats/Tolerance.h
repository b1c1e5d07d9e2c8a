#pragma once
#include <cmath>
#include <gtest/gtest.h>

// |actual - expected| <= rel * |expected| (or <= rel when expected is 0).
#define EXPECT_REL_NEAR(actual, expected, rel)                                                  \
    do {                                                                                        \
        const double vqA_ = (actual), vqE_ = (expected), vqR_ = (rel);                          \
        const double vqTol_ = vqE_ == 0 ? vqR_ : std::fabs(vqE_) * vqR_;                        \
        EXPECT_NEAR(vqA_, vqE_, vqTol_) << "relative tolerance " << vqR_;                       \
    } while (0)
