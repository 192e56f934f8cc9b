# libjpeg-turbo, the menu's decoder of photos at reduced scale: Debian's source package
# of the pinned version, fetched into this tree when it is first configured
# (scripts/setup.sh adds the deb-src line and installs dpkg-dev and nasm), built as its
# static library alone, with its SIMD, by this tree's compilers. Defines the target
# `libjpeg_turbo`: the library with its headers.
include(ExternalProject)

set(ORBIS_LIBJPEG_TURBO_VERSION 1:2.1.5-2)
set(jpeg_root ${CMAKE_BINARY_DIR}/libjpeg-turbo)
# The upstream version, the directory `apt-get source` unpacks into.
string(REGEX REPLACE "^[0-9]+:([^-]+)-.*$" "\\1" jpeg_upstream ${ORBIS_LIBJPEG_TURBO_VERSION})
set(jpeg_source ${jpeg_root}/libjpeg-turbo-${jpeg_upstream})
set(jpeg_build ${jpeg_root}/build)
if(NOT EXISTS ${jpeg_source}/CMakeLists.txt)
  file(MAKE_DIRECTORY ${jpeg_root})
  message(STATUS "Fetching the source of libjpeg-turbo ${ORBIS_LIBJPEG_TURBO_VERSION}")
  execute_process(COMMAND apt-get source -q libjpeg-turbo=${ORBIS_LIBJPEG_TURBO_VERSION}
    WORKING_DIRECTORY ${jpeg_root} RESULT_VARIABLE fetched OUTPUT_QUIET)
  if(NOT fetched EQUAL 0 OR NOT EXISTS ${jpeg_source}/CMakeLists.txt)
    message(FATAL_ERROR "apt-get source libjpeg-turbo=${ORBIS_LIBJPEG_TURBO_VERSION} failed: "
      "scripts/setup.sh adds the deb-src line and installs dpkg-dev")
  endif()
endif()

set(jpeg_args -Wno-dev -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DWITH_JAVA=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_INSTALL_PREFIX=${jpeg_root}/not-installed)
if(CMAKE_TOOLCHAIN_FILE)
  get_filename_component(toolchain ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  list(APPEND jpeg_args -DCMAKE_TOOLCHAIN_FILE=${toolchain})
elseif(NOT ORBIS_TSAN)
  # Bounds-checked in the host and fuzzing trees, and seen by the fuzzer's coverage.
  set(jpeg_flags -fsanitize=address)
  if(ORBIS_FUZZ)
    string(APPEND jpeg_flags ,fuzzer-no-link)
  endif()
  list(APPEND jpeg_args -DCMAKE_C_FLAGS=${jpeg_flags})
endif()

set(jpeg_library ${jpeg_build}/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX})
ExternalProject_Add(libjpeg_turbo_build
  SOURCE_DIR ${jpeg_source}
  BINARY_DIR ${jpeg_build}
  CMAKE_ARGS ${jpeg_args}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${jpeg_library})

# jconfig.h is made in the build directory, the other headers are the source's.
file(MAKE_DIRECTORY ${jpeg_build})
add_library(libjpeg_turbo STATIC IMPORTED GLOBAL)
set_target_properties(libjpeg_turbo PROPERTIES IMPORTED_LOCATION ${jpeg_library}
  INTERFACE_INCLUDE_DIRECTORIES "${jpeg_source};${jpeg_build}")
add_dependencies(libjpeg_turbo libjpeg_turbo_build)
set(ORBIS_LIBJPEG_TURBO_SOURCE ${jpeg_source})
