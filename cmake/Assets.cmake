# The configuration asset and the pictures live beside the binaries, in <build>/bin/assets.
set(KELMARO_ASSETS_DIR ${CMAKE_BINARY_DIR}/bin/assets)

string(REGEX REPLACE "^[a-zA-Z]+://([^/:]+).*$" "\\1" KELMARO_URL_HOST "${KELMARO_URL_BASE}")
configure_file(${CMAKE_SOURCE_DIR}/assets/env.in ${KELMARO_ASSETS_DIR}/.env @ONLY)
