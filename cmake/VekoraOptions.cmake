# Compiler options every Vekora target links through one INTERFACE target.
add_library(vekora_options INTERFACE)
target_compile_features(vekora_options INTERFACE cxx_std_20)

if(MSVC)
  target_compile_options(vekora_options INTERFACE /W4)
  if(VEKORA_WERROR)
    target_compile_options(vekora_options INTERFACE /WX)
  endif()
else()
  target_compile_options(vekora_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
  if(VEKORA_WERROR)
    target_compile_options(vekora_options INTERFACE -Werror)
  endif()
  # GCC 12 reports impossible overlaps inside std::string concatenation and unset
  # std::optional payloads at -O2
  # (-Wrestrict, -Wmaybe-uninitialized false positives); switch those checks off there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vekora_options INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
endif()

if(VEKORA_SANITIZE)
  target_compile_options(vekora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vekora_options INTERFACE -fsanitize=address,undefined)
endif()
