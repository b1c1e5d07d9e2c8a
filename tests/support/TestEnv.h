#pragma once
// What every GUI test has: the scripted dialogs (no box ever blocks),
// a temporary settings store and a temporary data folder.
#include "platform/Dialogs.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace vq::test {

// The scripted dialog backend installed for the whole test run.
ScriptedDialogs& Dialogs();
// A fresh temporary folder (removed at the end of the run).
QString TempDir();
// Unloads every window and processes pending deletions.
void UnloadAllForms();

} // namespace vq::test

// |actual - expected| <= rel * |expected| (or <= rel when expected is 0).
#define EXPECT_REL_NEAR(actual, expected, rel)                                                  \
    do {                                                                                        \
        const double vqA_ = (actual), vqE_ = (expected), vqR_ = (rel);                          \
        const double vqTol_ = vqE_ == 0 ? vqR_ : std::fabs(vqE_) * vqR_;                        \
        EXPECT_NEAR(vqA_, vqE_, vqTol_) << "relative tolerance " << vqR_;                       \
    } while (0)
