# A screen that hosts pages from feature folders (the cashier window, the member
# inquiry) is reached by those pages only through interfaces their own folders declare:
# no file of a feature folder includes its host. Run as a test:
#   cmake -DSOURCE_DIR=<repository root> -P cmake/CheckFeatureIncludes.cmake
# Each rule: the folder whose subfolders are the host's feature folders; the subfolder
# that is the host's own (exempt; "-" when the host sits in the folder itself); the
# include, as a regular expression, that no feature folder may have.
set(rules cashdesk inquiry)
set(cashdesk_folder "src/formas/cashdesk")
set(cashdesk_own "window")
set(cashdesk_forbidden "#[ \t]*include[ \t]*\"(.*cashdesk/window/|(\\.\\./)+window/)")
set(inquiry_folder "src/formas/members/inquiry")
set(inquiry_own "-")
set(inquiry_forbidden "#[ \t]*include[ \t]*\"(.*/)?asfpconaso\\.h\"")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
set(found "")
foreach(rule IN LISTS rules)
  set(folder "${${rule}_folder}")
  set(own "${${rule}_own}")
  set(forbidden "${${rule}_forbidden}")
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    message(FATAL_ERROR "${folder}: no such folder")
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*/*.h" "${SOURCE_DIR}/${folder}/*/*.cpp")
  foreach(f IN LISTS files)
    if(NOT own STREQUAL "-" AND f MATCHES "^${folder}/${own}/")
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${f}" hits REGEX "${forbidden}")
    foreach(h IN LISTS hits)
      string(APPEND found "  ${f}: ${h}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Feature folders that include the screen hosting them:\n${found}")
endif()
message(STATUS "No feature folder includes its host")
