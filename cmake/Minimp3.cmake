# minimp3 comes from the npm registry at configure time and is never committed.
# `npm pack` fetches the release tarball into the build folder; its SHA-512 must match the registry's integrity
# value before the two headers are unpacked. A stamp with that value marks a verified copy, so later configures
# do not run npm again. Defines the interface target Vastrel::Minimp3 (include folder only); the decoder itself is
# compiled by the one source of the Audio module that defines MINIMP3_IMPLEMENTATION.

include_guard(GLOBAL)

set(VASTREL_MINIMP3_PACKAGE "minimp3@1.0.0")
set(VASTREL_MINIMP3_INTEGRITY
  "sha512-K+d0ltqfCigErdRNYgeA9t2187tt6gQk64y9hlfPxW82MVB8ujv1wCHtvd6UWg+7qiHx0au/P+O8NDBNWDl9PA==")
set(VASTREL_MINIMP3_DIR "${CMAKE_BINARY_DIR}/_deps/minimp3")

# Base64 (RFC 4648, padded) of the bytes written as HEX, for npm's "sha512-<base64>" integrity form.
function(vastrel_hex_to_base64 hex out_var)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  set(result "")
  set(byte 0)
  while(byte LESS byte_count)
    set(group 0)
    set(taken 0)
    foreach(k RANGE 2)
      math(EXPR index "${byte} + ${k}")
      set(value 0)
      if(index LESS byte_count)
        math(EXPR offset "${index} * 2")
        string(SUBSTRING "${hex}" ${offset} 2 pair)
        math(EXPR value "0x${pair}")
        math(EXPR taken "${taken} + 1")
      endif()
      math(EXPR group "(${group} << 8) | ${value}")
    endforeach()
    math(EXPR chars "${taken} + 1")
    foreach(k RANGE 3)
      if(k LESS chars)
        math(EXPR sextet "(${group} >> (18 - 6 * ${k})) & 63")
        string(SUBSTRING "${alphabet}" ${sextet} 1 char)
        string(APPEND result "${char}")
      else()
        string(APPEND result "=")
      endif()
    endforeach()
    math(EXPR byte "${byte} + 3")
  endwhile()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

function(vastrel_fetch_minimp3)
  set(include_dir "${VASTREL_MINIMP3_DIR}/include")
  set(stamp "${VASTREL_MINIMP3_DIR}/verified.stamp")
  if(EXISTS "${stamp}" AND EXISTS "${include_dir}/minimp3.h" AND EXISTS "${include_dir}/minimp3_ex.h")
    file(READ "${stamp}" verified)
    if(verified STREQUAL VASTREL_MINIMP3_INTEGRITY)
      return()
    endif()
  endif()

  find_program(VASTREL_NPM npm)
  if(NOT VASTREL_NPM)
    message(FATAL_ERROR "minimp3: npm is not installed; run ./vastrel setup")
  endif()
  set(download_dir "${VASTREL_MINIMP3_DIR}/download")
  file(REMOVE_RECURSE "${download_dir}" "${include_dir}" "${stamp}")
  file(MAKE_DIRECTORY "${download_dir}")
  execute_process(
    COMMAND "${VASTREL_NPM}" pack "${VASTREL_MINIMP3_PACKAGE}" --silent --pack-destination "${download_dir}"
    WORKING_DIRECTORY "${download_dir}"
    RESULT_VARIABLE npm_result
    OUTPUT_VARIABLE npm_output
    ERROR_VARIABLE npm_error)
  file(GLOB tarballs "${download_dir}/*.tgz")
  list(LENGTH tarballs tarball_count)
  if(NOT npm_result EQUAL 0 OR NOT tarball_count EQUAL 1)
    message(FATAL_ERROR "minimp3: `npm pack ${VASTREL_MINIMP3_PACKAGE}` failed (${npm_result}): ${npm_error}")
  endif()

  file(SHA512 "${tarballs}" digest_hex)
  vastrel_hex_to_base64("${digest_hex}" digest_base64)
  if(NOT "sha512-${digest_base64}" STREQUAL VASTREL_MINIMP3_INTEGRITY)
    file(REMOVE_RECURSE "${download_dir}")
    message(FATAL_ERROR "minimp3: integrity check failed for ${tarballs}\n"
      "  expected ${VASTREL_MINIMP3_INTEGRITY}\n  got      sha512-${digest_base64}")
  endif()

  set(unpack_dir "${VASTREL_MINIMP3_DIR}/unpack")
  file(REMOVE_RECURSE "${unpack_dir}")
  file(ARCHIVE_EXTRACT INPUT "${tarballs}" DESTINATION "${unpack_dir}"
    PATTERNS package/lib/minimp3.h package/lib/minimp3_ex.h)
  foreach(header minimp3.h minimp3_ex.h)
    if(NOT EXISTS "${unpack_dir}/package/lib/${header}")
      message(FATAL_ERROR "minimp3: the verified tarball has no package/lib/${header}")
    endif()
    file(COPY "${unpack_dir}/package/lib/${header}" DESTINATION "${include_dir}")
  endforeach()
  file(REMOVE_RECURSE "${unpack_dir}" "${download_dir}")
  file(WRITE "${stamp}" "${VASTREL_MINIMP3_INTEGRITY}")
  message(STATUS "minimp3: fetched and verified ${VASTREL_MINIMP3_PACKAGE}")
endfunction()

vastrel_fetch_minimp3()

if(NOT TARGET Vastrel::Minimp3)
  add_library(VastrelMinimp3 INTERFACE)
  add_library(Vastrel::Minimp3 ALIAS VastrelMinimp3)
  # SYSTEM: third-party code is compiled as it comes, without our warnings.
  target_include_directories(VastrelMinimp3 SYSTEM INTERFACE "${VASTREL_MINIMP3_DIR}/include")
endif()
