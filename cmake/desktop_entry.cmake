# Run by `cmake --install`: writes the desktop entry from its template with the program's full path under
# the prefix installed into (known only now: cmake --install --prefix), then installs it. Given by
# install.cmake: VORN17_DESKTOP_TEMPLATE, VORN17_APP_ID, VORN17_BIN_DIR, VORN17_APPLICATIONS_DIR,
# VORN17_ENTRY_WORK (a folder of the build tree).
foreach(dir VORN17_BIN_DIR VORN17_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(exec "${VORN17_BIN_DIR}/vorn17")
# The entry's own quoting: a path with anything but plain characters is one quoted argument, inside
# which \ " ` and $ are escaped; then the value's escape doubles every backslash once more; a literal
# % is written %% so it is never a field code.
if(exec MATCHES "[^A-Za-z0-9/._+%-]")
  foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" VORN17_DESKTOP_EXEC "${exec}")
configure_file("${VORN17_DESKTOP_TEMPLATE}" "${VORN17_ENTRY_WORK}/${VORN17_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${VORN17_APPLICATIONS_DIR}" TYPE FILE FILES "${VORN17_ENTRY_WORK}/${VORN17_APP_ID}.desktop")
