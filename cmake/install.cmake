# `cmake --install`: the game and the maker's tools in bin/, the packaged folder in share/vorn17/, the desktop entry
# and the icon (below).
set(VORN17_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_DATADIR}/vorn17")
# The game looks for its packaged folder beside itself first, so an install made into another prefix
# than the configured one (cmake --install --prefix, a moved folder) still finds its own.
file(RELATIVE_PATH VORN17_ASSETS_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${VORN17_INSTALLED_ASSETS}")

# The generator scripts stay behind: they make the assets, the game never reads them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorn17
  PATTERN "*.py" EXCLUDE)

# The desktop menu's entry and the icon, where the XDG and Debian conventions look for them: the entry in
# share/applications, the icon in each size of the hicolor theme (drawn by scripts/desktop_icon/).
set(VORN17_APP_ID vorn17)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/vorn17-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VORN17_APP_ID}.png)
endforeach()
install(CODE "
  set(VORN17_DESKTOP_TEMPLATE [[${PROJECT_SOURCE_DIR}/packaging/vorn17.desktop.in]])
  set(VORN17_APP_ID [[${VORN17_APP_ID}]])
  set(VORN17_BIN_DIR [[${CMAKE_INSTALL_BINDIR}]])
  set(VORN17_APPLICATIONS_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])
  set(VORN17_ENTRY_WORK [[${PROJECT_BINARY_DIR}/desktop_entry]])
  include([[${PROJECT_SOURCE_DIR}/cmake/desktop_entry.cmake]])
")

# The window front end's module (app/CMakeLists.txt), found the same way from the binary.
set(VORN17_FRONT_END_DIR "${CMAKE_INSTALL_LIBDIR}/vorn17")
file(RELATIVE_PATH VORN17_FRONT_END_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/vorn17")
