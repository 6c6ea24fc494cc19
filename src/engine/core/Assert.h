/*
 * Provides a checking macro that evaluates its condition once and, when it is false, writes the
 * place and the condition's text to stderr before aborting.
 */
#pragma once
// Programming errors (broken invariants) stop the program with a message, in every build.
#include <cstdio>
#include <cstdlib>

// The do/while makes this a single statement, so it also fits an if/else without braces.
#define FF_ASSERT(cond, msg)                                                                       \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", __FILE__, __LINE__, #cond,   \
                         msg);                                                                     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
