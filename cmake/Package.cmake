# `make package`: a Debian package of the installed tree (cmake/Install.cmake). Its dependencies
# come from the binaries (dpkg-shlibdeps), plus the theme's font, the icon theme and Qt's image
# format plugins (TIFF and WebP photographs), which no binary links: Qt loads the plugins. The package carries the configuration asset of this build, so the server it
# signs in against is KELMARO_URL_BASE as configured: a company builds it for its own server.
set(KELMARO_PACKAGE_MAINTAINER "Kelmaro <kelmaro@localhost>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmaro)
set(CPACK_PACKAGE_VENDOR Kelmaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drill-hole logging in the field")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelmaro logs drill holes in the field, online or offline, and uploads them later to the company's server.\nThis package signs in against ${KELMARO_URL_BASE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELMARO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto-unhinted, hicolor-icon-theme, qt6-image-formats-plugins")
include(CPack)
