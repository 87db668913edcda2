#pragma once

#include <cstddef>

// A test program that links support/ReplacedOperatorNew.cpp sends every
// throwing allocation through this function, which it defines itself: to
// make a chosen allocation fail, or to watch the sizes asked for. It must
// answer a block from std::malloc (the replaced delete frees with std::free)
// or throw std::bad_alloc.
void* TestProgramAllocate(std::size_t size);
