# `cmake --install`: the application, its camera module and its assets in a folder of their own
# (the application reads its assets beside its executable), a `kelmaro` command on the PATH, a
# desktop entry, the icon (tools/) and the AppStream metainfo. The server stand-in, the tools and
# the tests are not installed.
install(TARGETS kelmaro RUNTIME DESTINATION ${KELMARO_INSTALL_APPDIR})
install(TARGETS kelmaro_camera_backend LIBRARY DESTINATION ${KELMARO_INSTALL_APPDIR})
install(FILES ${KELMARO_ASSETS_DIR}/.env DESTINATION ${KELMARO_INSTALL_APPDIR}/assets)

# A relative symbolic link: the application finds its folder from the link's target (the kernel's
# path of the running executable), and the link holds wherever the tree is unpacked.
set(KELMARO_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)
file(RELATIVE_PATH kelmaro_link_target /${CMAKE_INSTALL_BINDIR} /${KELMARO_INSTALL_APPDIR}/kelmaro)
file(MAKE_DIRECTORY ${KELMARO_INSTALL_STAGE})
file(CREATE_LINK ${kelmaro_link_target} ${KELMARO_INSTALL_STAGE}/kelmaro SYMBOLIC)
install(FILES ${KELMARO_INSTALL_STAGE}/kelmaro DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/kelmaro.desktop.in
               ${KELMARO_INSTALL_STAGE}/${KELMARO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/kelmaro.metainfo.xml.in
               ${KELMARO_INSTALL_STAGE}/${KELMARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KELMARO_INSTALL_STAGE}/${KELMARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELMARO_INSTALL_STAGE}/${KELMARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
