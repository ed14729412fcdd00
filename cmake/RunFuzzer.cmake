# Runs a libFuzzer target briefly: first each seed once as what it is (see tests/fuzz/seed_check.h),
# those under a "refused" folder as seeds that must be refused at their last part and every other one
# as a seed that must play to its end; then a fresh copy of the seeds, a fixed number of runs, no
# time-based ending.
file(GLOB_RECURSE seeds LIST_DIRECTORIES false "${SEEDS}/*")
set(playing)
set(refused)
foreach(seed IN LISTS seeds)
  file(RELATIVE_PATH name "${SEEDS}" "${seed}")
  if(name MATCHES "(^|/)refused/")
    list(APPEND refused "${seed}")
  else()
    list(APPEND playing "${seed}")
  endif()
endforeach()
foreach(expect plays refused)
  if(expect STREQUAL "plays")
    set(files ${playing})
  else()
    set(files ${refused})
  endif()
  if(files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MAHJONG_FUZZ_SEED=${expect} "${FUZZER}" ${files}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "a seed of ${FUZZER} does not do what it must (${expect}): see the seed check above")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(EXISTS "${SEEDS}")
  file(GLOB seeds "${SEEDS}/*")
  if(seeds)
    file(COPY ${seeds} DESTINATION "${CORPUS}")
  endif()
endif()
set(dict_option)
if(DICT)
  set(dict_option -dict=${DICT})
endif()
# A crashing input is kept beside the corpus as ${CORPUS}-crash-<hash> for reproduction.
execute_process(COMMAND "${FUZZER}" -runs=${RUNS} -max_len=4096 -seed=1 -print_final_stats=1 ${dict_option}
                        -artifact_prefix=${CORPUS}- "${CORPUS}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${rc}")
endif()
