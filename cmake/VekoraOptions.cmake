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
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  if(VEKORA_WERROR)
    target_compile_options(vekora_options INTERFACE -Werror)
  endif()
endif()

if(VEKORA_SANITIZE)
  target_compile_options(vekora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vekora_options INTERFACE -fsanitize=address,undefined)
endif()
