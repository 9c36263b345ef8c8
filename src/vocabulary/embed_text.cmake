# SPDX-License-Identifier: MIT
# cmake -DINPUT=<file> -DOUTPUT=<file> -P embed_text.cmake
# Writes the bytes of INPUT as a C++ string literal. Every byte is a hex escape,
# so the text arrives unchanged whatever it holds and whatever the compiler's
# source charset. A new literal starts after each line feed, keeping source lines short.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
string(REPLACE "\\x0a" "\\x0a\"\n\"" escaped "${escaped}")
file(WRITE "${OUTPUT}" "\"${escaped}\"\n")
