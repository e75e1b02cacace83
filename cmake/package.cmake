# The Debian package: `cpack -G DEB` in the build folder makes sandreef_<version>_<arch>.deb
# from what `cmake --install` puts in place, under /usr.

# The manual pages and the changelog are installed compressed, as Debian's manual and
# documentation readers expect; gzip -n keeps the build time out of the files.
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(COMPRESSED)
foreach(page sandreef.6 sandreef-sim.6)
    configure_file(packaging/${page} ${PACKAGING_OUT}/${page} @ONLY)
    list(APPEND COMPRESSED ${page})
endforeach()
configure_file(packaging/changelog ${PACKAGING_OUT}/changelog COPYONLY)
list(APPEND COMPRESSED changelog)
set(COMPRESSED_GZ)
foreach(file ${COMPRESSED})
    add_custom_command(OUTPUT ${PACKAGING_OUT}/${file}.gz
        COMMAND gzip -9nkf ${file}
        WORKING_DIRECTORY ${PACKAGING_OUT}
        DEPENDS ${PACKAGING_OUT}/${file}
        COMMENT "Compressing ${file}")
    list(APPEND COMPRESSED_GZ ${PACKAGING_OUT}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${COMPRESSED_GZ})

install(FILES ${PACKAGING_OUT}/sandreef.6.gz ${PACKAGING_OUT}/sandreef-sim.6.gz DESTINATION share/man/man6)
install(FILES packaging/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION share/doc/sandreef)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sandreef)
set(CPACK_PACKAGE_VENDOR "Sandreef developers")
set(CPACK_PACKAGE_CONTACT "Sandreef developers <developers@sandreef.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survival and crafting game on a generated island")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships programs without their debugging sections.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above heads the description; CPack indents these lines and dots the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Keep health, thirst, hunger, warmth and sleep in balance on a generated
island while days and nights pass: search, fish, fell trees, craft, build
shelters, fires and signals, and wait for a ship to see you. Played with
keyboard and mouse or a game controller, in English or German.

The package also holds sandreef-sim, which runs an island headless and
prints a line a game day.")
# The libraries' packages come from the programs themselves (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/packagegames.cmake)
include(CPack)
