// Counts C++ heap allocations made while a counter is alive (global operator new is
// replaced in this test program), to check that steady frames do not allocate.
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
