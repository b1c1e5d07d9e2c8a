#pragma once
// What the compiler does to a file's tokens after reading them that the
// checks depend on: the groups of a conditional the preprocessor never
// compiles are left out (those of `#if 0`, `#elif 0` or their `false`, up
// to the next #elif, #else or #endif, and those after the group of `#if 1`,
// `#if true`, or `#elif 1` where every group before it is left out; a
// group under any other condition, #ifdef and #ifndef included, is kept,
// as some build may compile it), and string literals that stand
// next to each other are joined into one, as in translation phase 6
// ("Text" "4" is the string "Text4").
#include "CppTokens.h"

#include <vector>

namespace vq::sourcecheck {

std::vector<Token> AfterPreprocessing(std::vector<Token> tokens);

} // namespace vq::sourcecheck
