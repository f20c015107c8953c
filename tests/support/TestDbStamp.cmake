# Writes OUT, a source file that defines testdb::schemaStamp(): a hash of the path and
# content of every source file under the folders of DIRS (comma-separated, relative to
# ROOT), the code that lays the schema and its seed rows. The file is rewritten only when
# the stamp changes, so an unrelated build compiles nothing again.
string(REPLACE "," ";" dirs "${DIRS}")
set(files "")
foreach(dir IN LISTS dirs)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 "${ROOT}/${f}" sum)
  string(APPEND listing "${f} ${sum}\n")
endforeach()
string(SHA256 stamp "${listing}")
file(WRITE "${OUT}.new"
  "// Made by the build (TestDbStamp.cmake) from the sources that lay the schema.\n"
  "#include \"TestDbStamp.h\"\n\n"
  "const char* testdb::schemaStamp() { return \"${stamp}\"; }\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
