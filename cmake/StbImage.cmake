# The picture decoder of the downloaded icons: stb_image as Debian ships it, with a few lines
# mended where a hostile file made it do what C leaves undefined (the icon fuzzer found each):
# - its JPEG bit reader let the count of bits it holds go below zero when the coded data stopped
#   in the middle of a code, and the next refill shifted by more than 31 bits. With the count
#   below zero every bit it holds is already zero, so counting from zero again reads the same;
# - a JPEG's running DC value (each block's difference added to the last) and its product with
#   the quantisation step overflowed an int when a file's differences kept one sign. They now
#   wrap as the machine's arithmetic always did, so every healthy file decodes bit for bit the
#   same;
# - a scan naming a Huffman table never defined (below).
# The copy is made at configure time into ${BALLHOP_SYSINC}/ballhop_stb/ and remade when
# Debian's header changes.
set(BALLHOP_STB_IMAGE_SOURCE /usr/include/stb/stb_image.h)
set(BALLHOP_STB_IMAGE ${BALLHOP_SYSINC}/ballhop_stb/stb_image.h)
if(NOT EXISTS ${BALLHOP_STB_IMAGE_SOURCE})
  message(FATAL_ERROR "stb/stb_image.h not found: install libstb-dev (scripts/test does this)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BALLHOP_STB_IMAGE_SOURCE})
file(READ ${BALLHOP_STB_IMAGE_SOURCE} ballhop_stb_text)

# Replaces `old` by `new` in the header's text; another release of the header, where the line
# reads differently, is used as it is (the icon fuzzer's seeds, which CI replays under UBSan,
# then say whether it needs the same mend).
function(ballhop_stb_mend old new)
  string(FIND "${ballhop_stb_text}" "${old}" at)
  if(at EQUAL -1)
    message(WARNING "stb_image.h: \"${old}\" is not in this release of the header; "
                    "that line is used as it is")
    return()
  endif()
  string(REPLACE "${old}" "${new}" mended "${ballhop_stb_text}")
  set(ballhop_stb_text "${mended}" PARENT_SCOPE)
endfunction()

ballhop_stb_mend(
  "static void stbi__grow_buffer_unsafe(stbi__jpeg *j)\n{\n   do {\n"
  "static void stbi__grow_buffer_unsafe(stbi__jpeg *j)\n{\n   if (j->code_bits < 0) j->code_bits = 0;\n   do {\n")
# Baseline blocks, then the first scan of a progressive file.
ballhop_stb_mend(
  "   dc = j->img_comp[b].dc_pred + diff;\n   j->img_comp[b].dc_pred = dc;\n   data[0] = (short) (dc * dequant[0]);"
  "   dc = (int) ((unsigned) j->img_comp[b].dc_pred + (unsigned) diff);\n   j->img_comp[b].dc_pred = dc;\n   data[0] = (short) ((unsigned) dc * dequant[0]);")
ballhop_stb_mend(
  "      dc = j->img_comp[b].dc_pred + diff;\n      j->img_comp[b].dc_pred = dc;\n      data[0] = (short) (dc * (1 << j->succ_low));"
  "      dc = (int) ((unsigned) j->img_comp[b].dc_pred + (unsigned) diff);\n      j->img_comp[b].dc_pred = dc;\n      data[0] = (short) ((unsigned) dc << j->succ_low);")

# A scan may name a Huffman table that no table segment defined; the decoder then read the
# table from memory it never set, and a code found there could index past the table's values.
# The decoder's state starts zeroed, so such a table holds no codes, and the search for a long
# code stops at the longest length a JPEG has.
ballhop_stb_mend(
  "   stbi__jpeg* j = (stbi__jpeg*) stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__errpuc(\"outofmem\", \"Out of memory\");\n"
  "   stbi__jpeg* j = (stbi__jpeg*) stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__errpuc(\"outofmem\", \"Out of memory\");\n   memset(j, 0, sizeof(stbi__jpeg));\n")
ballhop_stb_mend(
  "   stbi__jpeg* j = (stbi__jpeg*)stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__err(\"outofmem\", \"Out of memory\");\n"
  "   stbi__jpeg* j = (stbi__jpeg*)stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__err(\"outofmem\", \"Out of memory\");\n   memset(j, 0, sizeof(stbi__jpeg));\n")
ballhop_stb_mend(
  "   stbi__jpeg* j = (stbi__jpeg*) (stbi__malloc(sizeof(stbi__jpeg)));\n   if (!j) return stbi__err(\"outofmem\", \"Out of memory\");\n"
  "   stbi__jpeg* j = (stbi__jpeg*) (stbi__malloc(sizeof(stbi__jpeg)));\n   if (!j) return stbi__err(\"outofmem\", \"Out of memory\");\n   memset(j, 0, sizeof(stbi__jpeg));\n")
ballhop_stb_mend(
  "   for (k=FAST_BITS+1 ; ; ++k)\n"
  "   for (k=FAST_BITS+1 ; k < 17; ++k)\n")

# Written beside, then copied only when it differs, so a new configure rebuilds nothing.
file(WRITE ${BALLHOP_STB_IMAGE}.new "${ballhop_stb_text}")
configure_file(${BALLHOP_STB_IMAGE}.new ${BALLHOP_STB_IMAGE} COPYONLY)
unset(ballhop_stb_text)
