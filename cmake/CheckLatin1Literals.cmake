# Every source file is UTF-8: a literal holding accented letters read as Latin-1 shows
# "ProyecciÃ³n" on the screen. This check finds, under src/, a text literal with bytes
# outside ASCII handed to QString::fromLatin1, QLatin1String, QLatin1StringView or
# QLatin1Char, or written as a "..."_L1 literal, and a name handed to one of them whose
# definition in the same file (on one line) holds such a literal. Latin-1 reading of bytes
# that come from a file or a peer, and ASCII literals, are not its business. Run as a test:
#   cmake -DSOURCE_DIR=<repository root> -P cmake/CheckLatin1Literals.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
# A byte that is neither printable ASCII nor a tab: in a literal, a UTF-8 sequence.
set(wide "[^\t -~\n]")
set(latin1 "(fromLatin1|QLatin1StringView|QLatin1String|QLatin1Char)[ \t]*[({][ \t]*")
set(direct "${latin1}(\"[^\"\n]*|'[^'\n]*)${wide}")
set(suffix "\"[^\"\n]*${wide}[^\"\n]*\"_L1")
set(named "${latin1}([A-Za-z_][A-Za-z0-9_]*)")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(found "")
foreach(f IN LISTS files)
  file(READ "${SOURCE_DIR}/${f}" content)
  string(REGEX MATCHALL "${direct}" hits "${content}")
  string(REGEX MATCHALL "${suffix}" more "${content}")
  list(APPEND hits ${more})
  string(REGEX MATCHALL "${named}" calls "${content}")
  set(names "")
  foreach(c IN LISTS calls)
    string(REGEX REPLACE "^${named}$" "\\2" name "${c}")
    list(APPEND names "${name}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    # The name's definition: the name, then "=" or "{", then a literal with a wide byte.
    string(REGEX MATCH "(^|[^A-Za-z0-9_.>:])${name}[ \t]*(\\[[^]\n]*\\])?[ \t]*(=|{)[^;\n]*\"[^\"\n]*${wide}" def
           "${content}")
    if(def)
      list(APPEND hits "${name} (defined with such a literal)")
    endif()
  endforeach()
  foreach(h IN LISTS hits)
    string(APPEND found "  ${f}: ${h}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Text literals outside ASCII read as Latin-1 (read them as UTF-8):\n${found}")
endif()
