add_library(voltchain_warnings INTERFACE)
target_compile_options(voltchain_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wno-missing-field-initializers)

add_library(voltchain_sanitizers INTERFACE)
if(VOLTCHAIN_FUZZ)
  # Coverage for libFuzzer everywhere; only the fuzz targets link its main.
  target_compile_options(voltchain_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(VOLTCHAIN_SANITIZE)
  target_compile_options(voltchain_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(voltchain_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
