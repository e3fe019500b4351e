# The picture decoder of the downloaded icons: stb_image, as Debian ships it, with one line
# added. Its JPEG bit reader lets the count of bits it holds go below zero when a hostile file's
# coded data stops in the middle of a code; the next refill then shifts by more than 31 bits
# (undefined in C). With the count below zero every bit it holds is already zero, so counting
# from zero again reads the same picture without the undefined shift. The copy is made at
# configure time into ${BALLHOP_SYSINC}/ballhop_stb/ and remade when Debian's header changes.
set(BALLHOP_STB_IMAGE_SOURCE /usr/include/stb/stb_image.h)
set(BALLHOP_STB_IMAGE ${BALLHOP_SYSINC}/ballhop_stb/stb_image.h)
if(NOT EXISTS ${BALLHOP_STB_IMAGE_SOURCE})
  message(FATAL_ERROR "stb/stb_image.h not found: install libstb-dev (scripts/test does this)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BALLHOP_STB_IMAGE_SOURCE})
file(READ ${BALLHOP_STB_IMAGE_SOURCE} ballhop_stb_text)
set(ballhop_stb_refill
    "static void stbi__grow_buffer_unsafe(stbi__jpeg *j)\n{\n   do {\n")
string(FIND "${ballhop_stb_text}" "${ballhop_stb_refill}" ballhop_stb_at)
if(ballhop_stb_at EQUAL -1)
  # Another release of the header: its refill reads differently, so it is used as it is and the
  # icon fuzzer's replays (CI runs them under UBSan) say whether it needs the same line.
  message(WARNING "stb_image.h: the JPEG bit reader's refill is not the one this build mends; "
                  "the header is used as it is")
else()
  string(REPLACE "${ballhop_stb_refill}"
         "static void stbi__grow_buffer_unsafe(stbi__jpeg *j)\n{\n   if (j->code_bits < 0) j->code_bits = 0;  /* ballhop: no shift past 31 bits */\n   do {\n"
         ballhop_stb_text "${ballhop_stb_text}")
endif()
# Written beside, then copied only when it differs, so a new configure rebuilds nothing.
file(WRITE ${BALLHOP_STB_IMAGE}.new "${ballhop_stb_text}")
configure_file(${BALLHOP_STB_IMAGE}.new ${BALLHOP_STB_IMAGE} COPYONLY)
unset(ballhop_stb_text)
