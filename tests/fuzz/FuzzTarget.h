#pragma once
// The entry point every fuzz target defines. Built with -fsanitize=fuzzer it
// is driven by libFuzzer; otherwise CorpusMain.cpp feeds it the seed corpus,
// so the targets stay compiled and run in the normal test build.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
