// Counts C++ heap allocations (operator new) made while a counter is alive, to check that
// steady-state paths do not allocate. Every test program links the replaced global
// operator new (tests/support); C allocations inside SDL are not counted.
#pragma once
#include <cstddef>

namespace eng::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace eng::test
