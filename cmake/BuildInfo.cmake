# Writes OUTPUT, a header with the build text "version <revision> from <date>" of the source tree
# SOURCE_DIR: the first 12 hex digits of the checked-out commit and its commit date as
# "yyyy-MM-dd hh:mm +hhmm". Outside a git checkout both read "unknown". The header is rewritten
# only when the text changes, so an unchanged revision rebuilds nothing.
set(revision unknown)
set(date unknown)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND out)
    set(revision "${out}")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" log -1 --format=%cd "--date=format:%Y-%m-%d %H:%M %z"
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND out)
      set(date "${out}")
    endif()
  endif()
endif()
file(WRITE "${OUTPUT}.new"
     "#pragma once\n// Generated at build time from the source revision.\n"
     "inline constexpr char buildText[] = \"version ${revision} from ${date}\";\n")
configure_file("${OUTPUT}.new" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.new")
