#include <cstdio>

int main() {
    std::puts("vorn17: the engine is being built; nothing to play yet.");
    return 0;
}
