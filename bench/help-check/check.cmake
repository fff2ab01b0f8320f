# The check behind CTest's BenchHelp.<program>: a bench program asked for its usage prints it and exits
# at once, starting no measurement.
#   cmake -DPROGRAM=path [-DPROGRAM_ARGS="a b"] [-DOPTIONS="opt ..."] -P check.cmake
# PROGRAM_ARGS come first on every command line (a script's interpreter takes the script so); OPTIONS
# are the program's own options that start a run of their own, given before --help.
#  1. PROGRAM --help exits 0, prints a usage ("Usage: ..." or the benchmark library's "benchmark
#     [--benchmark_...]") and nothing measured: no benchmark report ("Run on (", the "Iterations"
#     header) and no timed figure (a number in ns, us or ms).
#  2. PROGRAM OPTIONS --help prints the same and exits 0: --help wins wherever it stands.
#  3. PROGRAM -h either does what --help does (the same output, exit 0) or refuses the flag (an exit
#     other than 0), measuring nothing either way.
# A program that does not end within 20 seconds fails.
cmake_minimum_required(VERSION 3.20)
if(NOT PROGRAM)
  message(FATAL_ERROR "help-check: no PROGRAM given")
endif()
separate_arguments(program_args UNIX_COMMAND "${PROGRAM_ARGS}")
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
get_filename_component(name "${PROGRAM}" NAME)
if(program_args)
  list(GET program_args -1 last)
  get_filename_component(name "${last}" NAME)
endif()

function(run_program out_rc out_text)
  execute_process(COMMAND ${PROGRAM} ${program_args} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
function(fail what)
  set(failures "${failures}${name} ${what}\n" PARENT_SCOPE)
endfunction()

# Whether the text shows a measurement.
function(measured text out)
  set(shows FALSE)
  if(text MATCHES "Run on \\(|Benchmark +Time +CPU +Iterations|[0-9] ?(ns|us|ms)([^a-zA-Z0-9]|$)")
    set(shows TRUE)
  endif()
  set(${out} ${shows} PARENT_SCOPE)
endfunction()

run_program(rc help --help)
if(NOT rc STREQUAL "0")
  fail("--help: exit ${rc}, not 0")
endif()
if(NOT help MATCHES "(^|\n)([Uu]sage: |benchmark \\[--benchmark_)")
  fail("--help: no usage printed")
endif()
measured("${help}" shows)
if(shows)
  fail("--help: measured")
endif()

if(options)
  run_program(rc text ${options} --help)
  if(NOT rc STREQUAL "0" OR NOT text STREQUAL help)
    fail("${OPTIONS} --help: not the usage alone (exit ${rc})")
  endif()
endif()

run_program(rc text -h)
if(rc STREQUAL "0")
  if(NOT text STREQUAL help)
    fail("-h: exit 0 without the usage of --help")
  endif()
else()
  measured("${text}" shows)
  if(shows OR rc MATCHES "timeout")
    fail("-h: measured (exit ${rc})")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${failures}--help printed:\n${help}")
endif()
message(STATUS "${name}: --help prints the usage and exits")
