# Every C++ file of the repository laid out as .clang-format says; run by ctest, so the test
# command refuses a file that is not. Names each file that differs.
#   cmake -DSOURCE=<repository> -DCLANG_FORMAT=<program> -P format.cmake
file(GLOB_RECURSE files ${SOURCE}/src/*.cpp ${SOURCE}/src/*.hpp ${SOURCE}/tests/*.cpp
     ${SOURCE}/tests/*.hpp ${SOURCE}/bench/*.cpp ${SOURCE}/bench/*.hpp ${SOURCE}/fuzz/*.cpp
     ${SOURCE}/fuzz/*.hpp)
set(unformatted "")
foreach(f ${files})
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    file(RELATIVE_PATH name ${SOURCE} ${f})
    list(APPEND unformatted ${name})
  endif()
endforeach()
list(LENGTH files checked)
if(unformatted)
  list(JOIN unformatted "\n  " names)
  message(FATAL_ERROR "not laid out as .clang-format says (clang-format -i fixes them):\n  ${names}")
endif()
message(STATUS "${checked} files laid out as .clang-format says")
