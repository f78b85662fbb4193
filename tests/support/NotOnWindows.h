#pragma once

#include <gtest/gtest.h>

// A test that needs what the Windows build's test run lacks is skipped there, saying why.
#ifdef _WIN32
#define QK7_NOT_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " why
#else
#define QK7_NOT_ON_WINDOWS(why) static_cast<void>(0)
#endif
