// Counts heap allocations made through operator new while counting is on.
#pragma once

void StartCountingAllocations();
// Stops counting and returns the allocations made since the start.
int StopCountingAllocations();
