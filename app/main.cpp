#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("ozzard 0.1\n");
      return 0;
    }
  }
  std::fprintf(stderr, "ozzard: no screen is playable yet; see README.md\n");
  return 1;
}
