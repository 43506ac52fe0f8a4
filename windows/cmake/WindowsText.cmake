# Copies a text file with CR LF line ends, as Windows' own editors want it.
#   cmake -DSOURCE=README.md -DTARGET=README.txt -P WindowsText.cmake
file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TARGET} "${text}")
