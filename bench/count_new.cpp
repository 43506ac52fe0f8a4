// Counts the program's heap allocations: loaded with LD_PRELOAD, this
// operator new stands in for the library's and, at exit, writes the number of
// calls to standard error as "allocations: N". The matching operator delete
// frees what it gave out.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
unsigned long allocations = 0;

__attribute__((destructor)) void report() {
    std::fprintf(stderr, "allocations: %lu\n", allocations);
}
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
