# The programs allocate and free millions of small blocks while reading PDF
# text (Poppler's words, our text runs). mimalloc roughly halves that cost and
# the page faults of a growing heap against glibc's malloc. Linked as a shared
# library listed before libc, it takes over malloc and free for the whole
# process, Poppler and Qt included. That takeover is how the ELF dynamic
# linker resolves symbols, so it is done on Linux only (on Windows linking the
# library does not replace malloc). Sanitizer and fuzzing builds keep the
# allocator their instrumentation expects.
option(TALLYFOLD_MIMALLOC "Link the programs with mimalloc when it is installed (Linux)" ON)
set(tallyfold_fast_allocator OFF)
if(TALLYFOLD_MIMALLOC AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT TALLYFOLD_SANITIZE AND NOT TALLYFOLD_FUZZ)
  find_package(mimalloc 2.0 QUIET)
  if(mimalloc_FOUND)
    set(tallyfold_fast_allocator ON)
    message(STATUS "Allocator: mimalloc ${mimalloc_VERSION}")
  else()
    message(STATUS "Allocator: the C library's (install libmimalloc-dev for the faster mimalloc)")
  endif()
endif()

# Gives an executable the fast allocator when it is built.
function(tallyfold_use_fast_allocator target)
  if(tallyfold_fast_allocator)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()
