# The configuration asset and the pictures live beside the binaries, in <build>/bin/assets.
set(KELMARO_ASSETS_DIR ${CMAKE_BINARY_DIR}/bin/assets)

string(REGEX REPLACE "^[a-zA-Z]+://([^/:]+).*$" "\\1" KELMARO_URL_HOST "${KELMARO_URL_BASE}")
configure_file(${CMAKE_SOURCE_DIR}/assets/env.in ${KELMARO_ASSETS_DIR}/.env @ONLY)

# The application's name for the desktop: its desktop entry, icon and metainfo are named after it.
set(KELMARO_APP_ID "com.kelmaro.Kelmaro")
# Installed, the application, its camera module and its assets share one folder of their own.
include(GNUInstallDirs)
set(KELMARO_INSTALL_APPDIR lib/kelmaro)
set(KELMARO_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
