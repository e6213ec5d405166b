# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on its staging tree, before the .deb is made:
# adds what Debian's policy asks of a binary package beyond the install() rules.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/owezap")
if(NOT EXISTS "${root}/bin/owezap")
  message(FATAL_ERROR "debian_layout: no ${root}/bin/owezap in CPack's staging tree")
endif()

# gzip -n: no name or time stamp, so the same tree gives the same package.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian_layout: gzip ${file} failed")
  endif()
endfunction()

# As dh_strip does: the compiler's .comment and .note sections are no use to anyone.
file(GLOB programs "${root}/bin/*")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_OWEZAP_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian_layout: strip ${program} failed")
  endif()
endforeach()

file(GLOB pages "${root}/share/man/man*/*.[1-9]")
foreach(page ${pages})
  gzip_in_place("${page}")
endforeach()

# The changelog's one entry is the metainfo's release of this version, with its date.
file(READ "${CPACK_OWEZAP_METAINFO}" metainfo)
string(REPLACE "." "\\." version_pattern "${CPACK_PACKAGE_VERSION}")
if(NOT metainfo MATCHES "<release version=\"${version_pattern}\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "debian_layout: the metainfo has no <release> of version ${CPACK_PACKAGE_VERSION}")
endif()
execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_1}"
                OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "debian_layout: the metainfo's release date ${CMAKE_MATCH_1} is not a date")
endif()
file(MAKE_DIRECTORY "${doc}")
file(WRITE "${doc}/changelog"
  "owezap (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
  " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${release_date}\n")
gzip_in_place("${doc}/changelog")

# Not file(INSTALL): under CPack it would put the files below DESTDIR once more.
function(add_file source destination)
  get_filename_component(folder "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}" "${destination}")
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
add_file("${CPACK_OWEZAP_PACKAGING_DIR}/copyright" "${doc}/copyright")
add_file("${CPACK_OWEZAP_PACKAGING_DIR}/lintian-overrides" "${root}/share/lintian/overrides/owezap")
