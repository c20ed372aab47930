// Counts every global operator new in the benchmark executable, so a benchmark can report
// allocations per frame. One definition for all bench files (alloc_counter.cpp).
#pragma once

namespace bench {
long long allocationCount();  // operator new calls since start
}
