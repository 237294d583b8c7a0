# Builds meant to be shipped get the hardening Debian gives its own packages (what
# `dpkg-buildflags` sets with hardening=+all, minus what it leaves off by default):
# checked string and memory functions, stack protection, a read-only GOT bound at start-up,
# and a position-independent program. Set here rather than by the packager, so every
# Release or RelWithDebInfo build gets them, whoever builds it and however.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Debian's compilers make programs position-independent by default; this asks for it
# explicitly, and check_pie_supported() lets CMake pass -pie at the link.
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Sanitizer and fuzzing builds are for finding faults, not for shipping: glibc's checked
# functions would take over calls that AddressSanitizer reports on in more detail.
# ORVANNE_HARDENED is a generator expression that is 1 in the builds that get all this, for
# the package's check that it stays so.
if(ORVANNE_SANITIZE OR ORVANNE_FUZZ)
  set(ORVANNE_HARDENED 0)
  return()
endif()

# Only builds that optimise: glibc warns that _FORTIFY_SOURCE needs optimisation, and a
# Debug build is for the debugger. Some compilers define _FORTIFY_SOURCE themselves; the
# -U keeps a different level of theirs from clashing with ours.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(ORVANNE_HARDENED "${optimised}")
add_compile_options(
  "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
  "$<${optimised}:-fstack-protector-strong;-Wformat;-Werror=format-security>")
add_link_options("$<${optimised}:LINKER:-z,relro;LINKER:-z,now>")

# Not every architecture has these (-fcf-protection is x86 only); Debian leaves each off
# where it does not exist.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ORVANNE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options("$<${optimised}:${flag}>")
  endif()
endforeach()
