#include "DevServer.h"

#include <cstdio>

int main() {
    std::fprintf(stderr, "kelmaro-devserver: not serving yet\n");
    return 1;
}
