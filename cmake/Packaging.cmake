# cpack -G DEB (run in the build folder) builds tallyfold_<version>_<arch>.deb
# from the install rules. Its library dependencies are computed from the
# executables by dpkg-shlibdeps (Debian's dpkg-dev).
set(CPACK_PACKAGE_NAME tallyfold)
set(CPACK_PACKAGE_VENDOR "Tallyfold")
set(CPACK_PACKAGE_CONTACT "The Tallyfold developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn bank statement PDFs into tables")
set(CPACK_PACKAGE_DESCRIPTION
  "Tallyfold reads bank statements delivered as PDF files. Draw one rectangle
per output column over a page, apply the rectangles to the other pages or
load them from a saved template, and extract the rows; save them as CSV.
tallyfold-cli converts statements with a saved template, without a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tallyfold)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
