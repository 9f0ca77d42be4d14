#include <cstdio>

int main() {
    std::puts("Timberline Rush");
    return 0;
}
