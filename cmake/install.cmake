# `cmake --install`: the game and the maker's tools in bin/, the packaged folder in share/vorn17/.
set(VORN17_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_DATADIR}/vorn17")
# The game looks for its packaged folder beside itself first, so an install made into another prefix
# than the configured one (cmake --install --prefix, a moved folder) still finds its own.
file(RELATIVE_PATH VORN17_ASSETS_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${VORN17_INSTALLED_ASSETS}")

# The generator scripts stay behind: they make the assets, the game never reads them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorn17
  PATTERN "*.py" EXCLUDE)
# The window front end's module (app/CMakeLists.txt), found the same way from the binary.
set(VORN17_FRONT_END_DIR "${CMAKE_INSTALL_LIBDIR}/vorn17")
file(RELATIVE_PATH VORN17_FRONT_END_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/vorn17")
