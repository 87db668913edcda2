#include "support/ReplacedOperatorNew.h"

#include <cstdlib>
#include <new>

// The nothrow forms never fail on purpose: the code under test asks for
// them where it checks for null, and the tests aim at the throwing path.
void* operator new(std::size_t size) { return TestProgramAllocate(size); }
void* operator new[](std::size_t size) { return TestProgramAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
