# Cross build for 64-bit Windows with clang and lld on the installed
# mingw-w64 GCC's headers, libstdc++ and runtime (posix threads variant), so
# both compilers build the same program against the same libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${VELMORA_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${VELMORA_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLE}-windres)
# LTO objects are LLVM bitcode: only LLVM's archiver indexes their symbols.
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC's own directory (crtbegin.o, libgcc, libstdc++ and its headers): asked
# of GCC, since clang cannot read Debian's version name "12-posix".
execute_process(COMMAND ${VELMORA_MINGW_TRIPLE}-gcc-posix -print-libgcc-file-name
                OUTPUT_VARIABLE VELMORA_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${VELMORA_LIBGCC}")
  message(FATAL_ERROR "${VELMORA_MINGW_TRIPLE}-gcc-posix is not installed (scripts/setup.sh)")
endif()
get_filename_component(VELMORA_GCC_DIR "${VELMORA_LIBGCC}" DIRECTORY)

# -femulated-tls and GCC's out-of-line type_info comparison: the ABI the
# installed libstdc++ was built with.
set(VELMORA_CLANG_FLAGS "--sysroot=/usr/${VELMORA_MINGW_TRIPLE} -B${VELMORA_GCC_DIR} -femulated-tls")
set(CMAKE_C_FLAGS_INIT "${VELMORA_CLANG_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VELMORA_CLANG_FLAGS} -D__GXX_TYPEINFO_EQUALITY_INLINE=0 \
-isystem ${VELMORA_GCC_DIR}/include/c++ -isystem ${VELMORA_GCC_DIR}/include/c++/${VELMORA_MINGW_TRIPLE} \
-isystem ${VELMORA_GCC_DIR}/include/c++/backward")
# Under LTO the code generator runs in the linker: it must emulate TLS too.
set(VELMORA_CLANG_LINK "-fuse-ld=lld -L${VELMORA_GCC_DIR} -Wl,-mllvm,-emulated-tls")
# -pthread takes winpthread as GCC does (a DLL built without the C runtime
# would call it unused).
set(CMAKE_EXE_LINKER_FLAGS_INIT "${VELMORA_CLANG_LINK} -pthread")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${VELMORA_CLANG_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${VELMORA_CLANG_LINK}")
