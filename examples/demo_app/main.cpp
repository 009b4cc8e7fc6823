// demo_app: the framework layer in a real terminal. Alt-X quits.
#include <cstdio>
#include <string>

#include "demo_app.h"
#include "tv/drivers.h"

int main() {
    std::string why;
    if (!InstallTerminal(&why)) {
        std::fprintf(stderr, "demo_app: %s\n", why.c_str());
        return 1;
    }
    TDemoApp app;
    app.Run();
    return 0;
}
