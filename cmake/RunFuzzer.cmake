# Runs a libFuzzer target briefly: first each seed once as what it is (see tests/fuzz/seed_check.h),
# those under a "refused" folder as seeds that must be refused at their last part and every other one
# as a seed that must play to its end; then a fresh copy of the seeds, a fixed number of runs, no
# time-based ending.
#
# REACHES, when that file exists, holds lines "<seed>: <name> ..." that tell what each seed that
# plays is for (see tests/fuzz/reached.h); every such seed must have its line, and each plays alone,
# once, with its names in MAHJONG_FUZZ_REACHES. With TOGETHER, they then play once more, all in one
# process in the order of the folder, each reaching what its line names. With INDEPENDENT (a target
# whose inputs depend on nothing played before them in the process, whose harness checks every play
# of a seed's bytes) the seeds play once, all in one process, each reaching what its line names: the
# same checks without a process, and the target's start, for each seed.
cmake_policy(SET CMP0057 NEW)
file(GLOB_RECURSE seeds LIST_DIRECTORIES false "${SEEDS}/*")
set(playing)
set(refused)
set(longest 0)
foreach(seed IN LISTS seeds)
  file(RELATIVE_PATH name "${SEEDS}" "${seed}")
  if(name MATCHES "(^|/)refused/")
    list(APPEND refused "${seed}")
  else()
    list(APPEND playing "${seed}")
  endif()
  file(SIZE "${seed}" size)
  if(size GREATER longest)
    set(longest ${size})
  endif()
endforeach()

# Prints the fuzzer's errors, then fails with the seed checks' lines said again: a long log is cut in its
# middle, where they stand among the sanitizer's.
function(fail_with_seed_checks what errors)
  string(REGEX MATCHALL "seed check:[^\n]*\n[^\n]*" checks "${errors}")
  string(JOIN "\n" checks ${checks})
  message("${errors}")
  message(FATAL_ERROR "${what}:\n${checks}")
endfunction()

function(play_seeds expect reaches)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MAHJONG_FUZZ_SEED=${expect} "MAHJONG_FUZZ_REACHES=${reaches}"
                          "${FUZZER}" ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE errors)
  if(NOT rc EQUAL 0)
    fail_with_seed_checks("a seed of ${FUZZER} does not do what it must (${expect} ${reaches})" "${errors}")
  endif()
endfunction()

if(REACHES AND EXISTS "${REACHES}")
  file(STRINGS "${REACHES}" lines REGEX "^[^#].*:")
  set(listed)
  foreach(line IN LISTS lines)
    # The seed's name ends at the first colon; the names after it hold colons of their own.
    string(FIND "${line}" ":" colon)
    string(SUBSTRING "${line}" 0 ${colon} name)
    math(EXPR rest "${colon} + 1")
    string(SUBSTRING "${line}" ${rest} -1 names)
    string(STRIP "${name}" name)
    string(STRIP "${names}" names)
    if(NOT EXISTS "${SEEDS}/${name}" OR name MATCHES "(^|/)refused/")
      message(FATAL_ERROR "${REACHES} names ${name}, which is no seed of ${SEEDS} that plays")
    endif()
    if(names STREQUAL "")
      message(FATAL_ERROR "${REACHES} names nothing that ${name} reaches")
    endif()
    list(APPEND listed "${SEEDS}/${name}")
    if(NOT INDEPENDENT)
      play_seeds(plays "${names}" "${SEEDS}/${name}")
    endif()
  endforeach()
  foreach(seed IN LISTS playing)
    if(NOT seed IN_LIST listed)
      file(RELATIVE_PATH name "${SEEDS}" "${seed}")
      message(FATAL_ERROR "the seed ${name} does not say what it reaches: add its line to ${REACHES}")
    endif()
  endforeach()
  # A target whose inputs share one session: each seed reaches the same, played after the others.
  if(TOGETHER OR INDEPENDENT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MAHJONG_FUZZ_SEED=plays "MAHJONG_FUZZ_REACHES_FILE=${REACHES}"
                            "${FUZZER}" ${playing}
                    RESULT_VARIABLE rc ERROR_VARIABLE errors)
    if(NOT rc EQUAL 0)
      fail_with_seed_checks("a seed of ${FUZZER} played after the others does not reach what it must" "${errors}")
    endif()
  endif()
elseif(playing)
  play_seeds(plays "" ${playing})
endif()
if(refused)
  play_seeds(refused "" ${refused})
endif()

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
# Inputs may grow past the longest seed, which must fit whole; MAX_LEN bounds a target whose inputs are slow.
set(max_len 4096)
if(MAX_LEN)
  set(max_len ${MAX_LEN})
endif()
if(longest GREATER max_len)
  set(max_len ${longest})
endif()
# A crashing input is kept beside the corpus as ${CORPUS}-crash-<hash> for reproduction. The entropic schedule's
# bookkeeping over the whole client's instrumented code costs up to four times the runs themselves, for the same
# coverage in a run this short: the plain schedule plays the same number of inputs.
execute_process(COMMAND "${FUZZER}" -runs=${RUNS} -max_len=${max_len} -seed=1 -entropic=0 -print_final_stats=1 ${dict_option}
                        -artifact_prefix=${CORPUS}- "${CORPUS}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${rc}")
endif()
