# Configures the base-URL check (cmake/PlainHttp.cmake, as the project includes it) for each URL
# below, with and without KELMARO_ALLOW_PLAIN_HTTP, and checks whether configuring goes on.
#   cmake -DSOURCE=<repo> -DWORK=<scratch folder> -DGENERATOR=<generator> -P PlainHttpCheckTest.cmake

# url | flag | expected: "ok" (goes on, no plain URL), "allowed" (goes on, warns, plain URL kept),
# "refused" (fails naming KELMARO_ALLOW_PLAIN_HTTP)
set(cases
  "http://127.0.0.1:8787/|OFF|ok"
  "http://127.255.0.9/|OFF|ok"
  "http://localhost:8080/|OFF|ok"
  "HTTP://LocalHost/|OFF|ok"
  "http://[::1]:8787/|OFF|ok"
  "http://user@127.0.0.1/|OFF|ok"
  "https://logging.example.com/|OFF|ok"
  "http://logging.example.com/|OFF|refused"
  "http://192.168.1.10:8080/|OFF|refused"
  "HTTP://Logging.Example.com/|OFF|refused"
  "http://127.0.0.1@example.com/|OFF|refused"
  "http://127.0.0.1.example.com/|OFF|refused"
  "http://localhost.example.com/|OFF|refused"
  "http://127.0.0.256/|OFF|refused"
  "http://[::2]:8787/|OFF|refused"
  "http:///api/|OFF|refused"
  "http://logging.example.com/|ON|allowed"
  "http://127.0.0.1:8787/|ON|ok"
  "https://logging.example.com/|ON|ok"
)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 url)
  list(GET fields 1 flag)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(build "${WORK}/case-${index}")
  file(REMOVE_RECURSE "${build}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE}/tests/cmake/plain-http" -B "${build}" -G "${GENERATOR}"
            "-DKELMARO_SOURCE_DIR=${SOURCE}" "-DKELMARO_URL_BASE=${url}" "-DKELMARO_ALLOW_PLAIN_HTTP=${flag}"
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(said "${out}${err}")
  set(wrong "")
  if(expected STREQUAL "refused")
    if(code EQUAL 0)
      set(wrong "configuring went on")
    elseif(NOT said MATCHES "KELMARO_ALLOW_PLAIN_HTTP")
      set(wrong "the failure does not name KELMARO_ALLOW_PLAIN_HTTP")
    endif()
  elseif(NOT code EQUAL 0)
    set(wrong "configuring failed")
  elseif(expected STREQUAL "allowed")
    string(FIND "${said}" "plain http URL: [${url}]" kept)
    if(kept EQUAL -1)
      set(wrong "the plain URL is not kept for the start-up warning")
    elseif(NOT said MATCHES "KELMARO_ALLOW_PLAIN_HTTP is ON")
      set(wrong "no configure warning")
    endif()
  elseif(NOT said MATCHES "plain http URL: \\[\\]")
    set(wrong "a plain URL is kept where none is needed")
  endif()
  if(wrong)
    math(EXPR failures "${failures} + 1")
    message("FAIL ${url} (KELMARO_ALLOW_PLAIN_HTTP=${flag}, expected ${expected}): ${wrong}\n${said}")
  else()
    message("ok   ${url} (KELMARO_ALLOW_PLAIN_HTTP=${flag}): ${expected}")
  endif()
  file(REMOVE_RECURSE "${build}")
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} base-URL case(s) failed")
endif()
