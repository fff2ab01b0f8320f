// The ZAV Varanta client.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: zav [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]");
            return 0;
        }
    }
    std::puts("zav: the client is not assembled yet");
    return 0;
}
