# The installed package: libraries, their registration entries, the class index, the CMake package
# and the pkg-config file.
#
# Every library a consumer can link is packaged with one call, after its add_library and
# target_link_libraries:
#
#   qor_package_library(qor_platform_window)                     # CMake target qorlib::<EXPORT_NAME>
#   qor_package_library(qor_platform_pg PKG_REQUIRES libpq)      # pkg-config modules it needs
#   qor_package_library(qor_platform_raster OWN_PKGCONFIG)       # linked through its own .pc file
#
# A library is linked through qorlib.pc unless OWN_PKGCONFIG says it has a pkg-config file of its
# own (cmake/<name>.pc.in, which Requires qorlib), for a backend only some programs want.
# and qor_package_finish() runs once after the last of them. Packaging a library:
#   - gives it C++20 as a usage requirement, the installed include directories and an
#     $ORIGIN-relative install RPATH, so the installed libraries find each other wherever the
#     prefix is;
#   - gives it a registration entry, extern "C" int <target>_register(void) (declared in the
#     generated qorlib/Registration.h). A library registers its classes by name when it loads; the
#     entry is a symbol of the library, so calling it keeps the library linked even under
#     --as-needed, and so every class the library registers (now or added later) is found by the
#     form reader. The exported target calls the entry for the consumer (a constructor in a small
#     source file compiled into each consumer), and the pkg-config file links the libraries with
#     --no-as-needed, so a program that only reads forms needs to do nothing;
#   - adds its sources to the class index (qor_platform knows which library registers which class,
#     so "Class X not found" can say what to link), generated at build time from the
#     VCL_IMPLEMENT_CLASS lines, so new classes need no hand-kept list.
# Libraries are linked by pkg-config in the reverse order of their packaging: package a library
# after the libraries it links.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QOR_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(QOR_PACKAGED_LIBS "" CACHE INTERNAL "")
set(QOR_PC_LINKED_LIBS "" CACHE INTERNAL "")
set(QOR_PKG_REQUIRES "" CACHE INTERNAL "")

# The relative way from the library folder to the install prefix ($ORIGIN/<this>/<libdir>).
file(RELATIVE_PATH QOR_LIB_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR} /prefix)

function(qor_package_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_PKGCONFIG" "" "PKG_REQUIRES")
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${QOR_GENERATED_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qorlib> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")

  # The registration entry, and the consumer-side call of it.
  set(QOR_ENTRY_LIBRARY ${target})
  configure_file(${QOR_PACKAGE_DIR}/QorLibraryEntry.cpp.in ${QOR_GENERATED_DIR}/entries/${target}_entry.cpp @ONLY)
  configure_file(${QOR_PACKAGE_DIR}/QorLibraryKeep.cpp.in ${QOR_GENERATED_DIR}/entries/${target}_keep.cpp @ONLY)
  target_sources(${target} PRIVATE ${QOR_GENERATED_DIR}/entries/${target}_entry.cpp)
  target_sources(${target} INTERFACE
    $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/qorlib/${target}_keep.cpp>)
  install(FILES ${QOR_GENERATED_DIR}/entries/${target}_keep.cpp DESTINATION ${CMAKE_INSTALL_DATADIR}/qorlib)

  # The class index: every source of the library, scanned at build time.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(lines "")
  foreach(src ${sources})
    if(src MATCHES "\\.cpp$" AND NOT src MATCHES "^\\$<")
      if(NOT IS_ABSOLUTE ${src})
        set(src ${source_dir}/${src})
      endif()
      if(NOT src MATCHES "^${QOR_GENERATED_DIR}")
        string(APPEND lines "${target}|${src}\n")
        set_property(GLOBAL APPEND PROPERTY QOR_INDEX_SOURCES ${src})
      endif()
    endif()
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY QOR_INDEX_LINES "${lines}")

  install(TARGETS ${target} EXPORT qorlibTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(QOR_PACKAGED_LIBS ${target} ${QOR_PACKAGED_LIBS} CACHE INTERNAL "")
  if(NOT arg_OWN_PKGCONFIG)
    set(QOR_PC_LINKED_LIBS ${target} ${QOR_PC_LINKED_LIBS} CACHE INTERNAL "")
    set(QOR_PKG_REQUIRES ${QOR_PKG_REQUIRES} ${arg_PKG_REQUIRES} CACHE INTERNAL "")
  endif()
endfunction()

# Programs installed to bin/, finding the libraries through $ORIGIN/../<libdir>.
function(qor_package_programs)
  foreach(app ${ARGN})
    set_target_properties(${app} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endforeach()
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

function(qor_package_finish)
  # Registration.h: the entries of every packaged library.
  set(QOR_ENTRY_DECLARATIONS "")
  foreach(lib ${QOR_PACKAGED_LIBS})
    string(APPEND QOR_ENTRY_DECLARATIONS "int ${lib}_register(void);\n")
  endforeach()
  configure_file(${QOR_PACKAGE_DIR}/Registration.h.in ${QOR_GENERATED_DIR}/qorlib/Registration.h @ONLY)
  install(FILES ${QOR_GENERATED_DIR}/qorlib/Registration.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qorlib)

  # The class index, compiled into qor_platform (which holds the class registry).
  get_property(lines GLOBAL PROPERTY QOR_INDEX_LINES)
  get_property(index_sources GLOBAL PROPERTY QOR_INDEX_SOURCES)
  file(WRITE ${QOR_GENERATED_DIR}/class-index-sources.txt.new "${lines}")
  file(COPY_FILE ${QOR_GENERATED_DIR}/class-index-sources.txt.new ${QOR_GENERATED_DIR}/class-index-sources.txt
       ONLY_IF_DIFFERENT)
  add_custom_command(OUTPUT ${QOR_GENERATED_DIR}/ClassIndex.cpp
    COMMAND ${CMAKE_COMMAND} -DLIST=${QOR_GENERATED_DIR}/class-index-sources.txt
            -DOUT=${QOR_GENERATED_DIR}/ClassIndex.cpp -P ${QOR_PACKAGE_DIR}/QorClassIndex.cmake
    DEPENDS ${index_sources} ${QOR_GENERATED_DIR}/class-index-sources.txt ${QOR_PACKAGE_DIR}/QorClassIndex.cmake
    COMMENT "Indexing the registered classes" VERBATIM)
  target_sources(qor_platform PRIVATE ${QOR_GENERATED_DIR}/ClassIndex.cpp)

  # The CMake package.
  install(EXPORT qorlibTargets NAMESPACE qorlib:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qorlib)
  configure_package_config_file(${QOR_PACKAGE_DIR}/qorlibConfig.cmake.in
    ${CMAKE_BINARY_DIR}/qorlibConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qorlib)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/qorlibConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/qorlibConfig.cmake ${CMAKE_BINARY_DIR}/qorlibConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qorlib)

  # The pkg-config file, relocatable: its prefix is found from the file's own folder.
  file(RELATIVE_PATH pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(QOR_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
  set(QOR_PC_LIBS "")
  foreach(lib ${QOR_PC_LINKED_LIBS})
    string(APPEND QOR_PC_LIBS " -l${lib}")
  endforeach()
  list(REMOVE_DUPLICATES QOR_PKG_REQUIRES)
  string(JOIN ", " QOR_PC_REQUIRES ${QOR_PKG_REQUIRES})
  configure_file(${QOR_PACKAGE_DIR}/qorlib.pc.in ${CMAKE_BINARY_DIR}/qorlib.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/qorlib.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
