// A small program for the writer's tests: an executable built by the
// toolchain, into which resources are written. It must still run afterwards.
#include <cstdio>

int main() {
    std::puts("host program runs");
    return 0;
}
