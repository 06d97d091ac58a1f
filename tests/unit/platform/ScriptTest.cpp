// The session script parser.
#include <gtest/gtest.h>
