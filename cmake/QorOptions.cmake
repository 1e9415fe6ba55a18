# Warning, sanitizer and fuzzing flags shared by every target.
set(QOR_WARNINGS -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false -Wrestrict overlaps inside std::string at -O2/-O3 (GCC bug 105329).
  list(APPEND QOR_WARNINGS -Wno-restrict)
endif()
if(QOR_WERROR)
  list(APPEND QOR_WARNINGS -Werror)
endif()

if(QOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(QOR_FUZZ)
  # Everything a fuzz target links is instrumented for coverage.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(qor_target_options target)
  target_compile_options(${target} PRIVATE ${QOR_WARNINGS})
endfunction()
