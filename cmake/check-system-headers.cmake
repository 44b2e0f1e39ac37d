# Fails when a source of the given FOLDERS of ROOT (tests left out) includes
# a header of POSIX or Linux, of Qt ("<QWidget>", "<QtCore/...>"), or of GL,
# EGL, ALSA, assimp, X11 or xcb: only the platform layer calls the system.
set(_posix
  aio arpa/.* cpio dirent dlfcn fcntl fmtmsg fnmatch ftw glob grp iconv langinfo libgen
  monetary mqueue ndbm net/.* netdb netinet/.* nl_types poll pthread pwd regex sched search
  semaphore spawn strings stropts sys/.* syslog tar termios trace ulimit unistd utime utmpx
  wordexp)
set(_linux
  alloca asm/.* bits/.* elf endian err error execinfo features ifaddrs link linux/.* malloc
  mntent pty shadow ucontext)
list(JOIN _posix "|" _p)
list(JOIN _linux "|" _l)
set(_forbidden "^[ \t]*#[ \t]*include[ \t]*<((${_p}|${_l})\\.h|Q[A-Za-z0-9_]*(/[^>]*)?|(GL|EGL|alsa|assimp|X11|xcb)/[^>]*)>")
set(_bad 0)
foreach(_folder ${FOLDERS})
  if(NOT IS_DIRECTORY ${ROOT}/${_folder})
    continue()
  endif()
  file(GLOB_RECURSE _files ${ROOT}/${_folder}/*.h ${ROOT}/${_folder}/*.cpp ${ROOT}/${_folder}/*.c)
  list(FILTER _files EXCLUDE REGEX "/tests/")
  foreach(_f ${_files})
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(_line ${_lines})
      if(_line MATCHES "${_forbidden}")
        file(RELATIVE_PATH _rel ${ROOT} ${_f})
        message("${_rel}: ${_line}")
        set(_bad 1)
      endif()
    endforeach()
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "system headers outside the platform layer (put the call behind a stand-in in platform/)")
endif()
