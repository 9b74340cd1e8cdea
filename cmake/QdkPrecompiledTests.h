// Precompiled for every QDK test program: the libraries' header set and GoogleTest.
#pragma once

#include "QdkPrecompiled.h"

#include <gtest/gtest.h>
