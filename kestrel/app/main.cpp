// Placeholder until the designer's application object exists: it only proves
// that the program builds and starts.
#include <cstdio>

int main() {
    std::puts("kestrel: the dialog designer is not built yet.");
    return 0;
}
