# Plain http only where no one can listen: a KELMARO_URL_BASE of http:// for a host other than this
# machine's loopback (127.0.0.0/8, localhost, [::1]) would send the password and the token in clear
# text, so configuring one fails unless KELMARO_ALLOW_PLAIN_HTTP is ON. Any host this check does
# not read as loopback (another spelling of it included) counts as another host.
#
# Sets KELMARO_PLAIN_HTTP_URL to the base URL when it is plain http for another host (the build was
# allowed it), else to the empty text.
option(KELMARO_ALLOW_PLAIN_HTTP "Allow a plain http:// KELMARO_URL_BASE for a host other than this machine" OFF)

# The host of an http:// URL, lower case, without user part or port ("[::1]" keeps its brackets);
# the empty text for any other scheme.
function(kelmaro_plain_http_host url out)
  set(host "")
  string(TOLOWER "${url}" lowered)
  if(lowered MATCHES "^http://([^/?#]*)")
    set(authority "${CMAKE_MATCH_1}")
    # Whatever stands before the last "@" is a user part: "http://127.0.0.1@example.com/" goes to
    # example.com.
    string(FIND "${authority}" "@" at REVERSE)
    if(at GREATER -1)
      math(EXPR from "${at} + 1")
      string(SUBSTRING "${authority}" ${from} -1 authority)
    endif()
    if(authority MATCHES "^(\\[[^]]*\\])")
      set(host "${CMAKE_MATCH_1}")
    elseif(authority MATCHES "^([^:]*)")
      set(host "${CMAKE_MATCH_1}")
    endif()
    if(host STREQUAL "")
      set(host "(none)")
    endif()
  endif()
  set(${out} "${host}" PARENT_SCOPE)
endfunction()

function(kelmaro_is_loopback host out)
  set(loopback OFF)
  if(host STREQUAL "localhost" OR host STREQUAL "[::1]")
    set(loopback ON)
  elseif(host MATCHES "^127\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    set(loopback ON)
    foreach(octet IN ITEMS "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
      string(LENGTH "${octet}" digits)
      if(digits GREATER 3 OR octet GREATER 255)
        set(loopback OFF)
      endif()
    endforeach()
  endif()
  set(${out} ${loopback} PARENT_SCOPE)
endfunction()

kelmaro_plain_http_host("${KELMARO_URL_BASE}" _kelmaro_plain_host)
set(KELMARO_PLAIN_HTTP_URL "")
if(NOT _kelmaro_plain_host STREQUAL "")
  kelmaro_is_loopback("${_kelmaro_plain_host}" _kelmaro_loopback)
  if(NOT _kelmaro_loopback)
    if(NOT KELMARO_ALLOW_PLAIN_HTTP)
      message(FATAL_ERROR
        "KELMARO_URL_BASE is ${KELMARO_URL_BASE}: plain http to ${_kelmaro_plain_host}, a host other than "
        "this machine, would send the password and the token in clear text. Use an https:// URL, or "
        "configure with -DKELMARO_ALLOW_PLAIN_HTTP=ON to build for it anyway (the application then "
        "warns at every start).")
    endif()
    message(WARNING "KELMARO_ALLOW_PLAIN_HTTP is ON: the application talks plain http to ${_kelmaro_plain_host}.")
    set(KELMARO_PLAIN_HTTP_URL "${KELMARO_URL_BASE}")
  endif()
endif()
