#include <cstdio>

int main() {
  std::puts("Voltchain: the runtime is being built; nothing to play yet.");
  return 0;
}
