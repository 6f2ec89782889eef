// The runner's usage text: every option and what it does.
#pragma once

#include <cstdio>

void PrintUsage(std::FILE* to);
