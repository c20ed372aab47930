// Counts C++ heap allocations (operator new) made while a counter is alive, to check that
// steady-state paths do not allocate. C allocations inside SDL are not counted.
#pragma once
#include <cstddef>

namespace eng::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  size_t count() const;

 private:
  size_t start_;
};

}  // namespace eng::test
